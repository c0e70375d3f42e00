/*
 * Writes the whole report as one HTML string, from style sheet and header to the method and the
 * footer. HtmlReport leads and hands one Html buffer to the section functions, which append to it,
 * so the order of the calls is the order on the page. Text from outside is escaped on its way in,
 * while markup and finished charts go in unchanged. One Figures counter passes through the
 * comparison and then the records, so the captions number on across the document. The figures
 * arrive as finished text, and this code only arranges them.
 */
#include "report/html_report.h"

#include <string_view>

#include "analysis/visible_text.h"
#include "commands/result_lines.h"
#include "report/html_text.h"
#include "report/report_charts.h"
#include "tables/chart_reading.h"

namespace drainedf {
namespace {

// Embedded in the page, so the report needs no style file beside it. The selectors rely on the
// class names written by the functions below, and a renamed class loses its style without an
// error. The rule for a record directly after the header cancels its page break: a lone record
// starts on the first page, but after a comparison the first record starts a new one.
constexpr std::string_view kStyle = R"(
@page { margin: 15mm 15mm 16mm; }
html { background: #fff; }
body { font-family: 'Liberation Sans', Arial, Helvetica, sans-serif; font-size: 10pt;
  line-height: 1.4; color: #1a1a1a; max-width: 680px; margin: 0 auto; padding: 24px 16px; }
h1 { font-size: 19pt; color: #000080; margin: 0; }
h2 { font-size: 14pt; color: #000080; border-bottom: 1.5pt solid #000080; padding-bottom: 2pt;
  margin: 16pt 0 8pt; break-after: avoid; page-break-after: avoid; }
h3 { font-size: 10.5pt; color: #000080; margin: 10pt 0 4pt; break-after: avoid;
  page-break-after: avoid; }
p { margin: 4pt 0; }
.report-head { border-bottom: 3px double #000080; padding-bottom: 6pt; margin-bottom: 8pt; }
.report-head .subtitle { font-size: 11pt; color: #333; margin: 2pt 0 6pt; }
table { border-collapse: collapse; font-size: 9pt; }
th, td { padding: 1.5pt 6pt; text-align: left; vertical-align: top; }
caption { text-align: left; font-weight: bold; color: #000080; padding: 0 0 3pt; }
table.kv th { font-weight: normal; color: #444; white-space: nowrap; padding-left: 0; }
table.kv td { padding-right: 0; }
table.figures { min-width: 15em; }
table.figures thead th, table.compare thead th { border-bottom: 1pt solid #000080;
  vertical-align: bottom; }
table.figures tbody th, table.figures tbody td, table.compare tbody td {
  border-top: 0.5pt solid #d8d8e8; }
table.figures th[scope=row] { font-weight: normal; }
.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
.data { font-family: 'DejaVu Sans Mono', 'Liberation Mono', monospace; font-size: 8.5pt;
  word-break: break-all; }
.missing { color: #666; font-style: italic; }
.columns { display: flex; flex-wrap: wrap; gap: 10pt 24pt; align-items: flex-start; }
.columns > * { break-inside: avoid; page-break-inside: avoid; }
table.compare { font-size: 7.5pt; width: 100%; margin-bottom: 8pt; break-inside: auto; }
table.compare th, table.compare td { padding: 1.5pt 3pt; }
table.compare thead th { white-space: normal; font-weight: bold; }
table.compare td.name { min-width: 7em; overflow-wrap: anywhere; }
table.compare tr { break-inside: avoid; page-break-inside: avoid; }
figure { margin: 10pt 0 12pt; break-inside: avoid; page-break-inside: avoid; }
figure svg { display: block; max-width: 100%; height: auto; }
figcaption { font-size: 8.5pt; color: #333; margin-top: 3pt; }
figcaption b { color: #000080; }
ul.notes { margin: 2pt 0 4pt 1.2em; padding: 0; }
.error { color: #a00000; font-weight: bold; }
section.record { break-before: page; page-break-before: always; margin-top: 18pt; }
.report-head + section.record { break-before: auto; page-break-before: auto; margin-top: 0; }
section.method { break-before: page; page-break-before: always; }
section.method p { text-align: justify; hyphens: auto; }
.formula { font-family: 'DejaVu Serif', Georgia, serif; font-style: italic; white-space: nowrap; }
footer { margin-top: 14pt; border-top: 0.5pt solid #999; padding-top: 3pt; font-size: 8pt;
  color: #555; }
@media print { body { max-width: none; padding: 0; } }
)";

// An append-only writer whose calls chain. The choice between its two ways in is the rule that
// keeps the page well formed: Raw for markup, Text for whatever might hold a character with a
// meaning in HTML.
class Html {
 public:
  // Nothing is escaped here, so pass only literals, numbers and markup that is already finished.
  Html& Raw(std::string_view s) {
    out_ += s;
    return *this;
  }
  // Bytes from outside, shown as data.
  Html& Text(std::string_view s) {
    out_ += HtmlText(s);
    return *this;
  }
  // Gives out the buffer itself, so that HtmlReport can reserve room at the start and move the
  // string out at the end.
  std::string& Out() { return out_; }

 private:
  std::string out_;
};

// Falls back to the path when no name can be formed from it, so that a heading is not left blank.
// The title is not yet escaped for HTML; callers do that when they write it.
std::string RecordTitle(const RecordReport& r) {
  const std::string name = RecordName(r.path);
  return name.empty() ? VisibleText(r.path) : name;
}

// The cell's tag is left open until the class is settled; a null cls writes no attribute. The
// class goes in unescaped and must be a plain literal, while key and value are escaped.
void KeyValue(Html& h, std::string_view key, std::string_view value, const char* cls = nullptr) {
  h.Raw("<tr><th scope=\"row\">").Text(key).Raw("</th><td");
  if (cls) h.Raw(" class=\"").Raw(cls).Raw("\"");
  h.Raw(">").Text(value).Raw("</td></tr>\n");
}

void FigureTable(Html& h, std::string_view caption, const std::vector<ResultLine>& lines,
                 std::string_view valueHeading = "Value") {
  // Without this a record that lacks these lines would show a caption and headings over an empty
  // table.
  if (lines.empty()) return;
  h.Raw("<table class=\"figures\"><caption>").Text(caption).Raw("</caption>\n");
  h.Raw("<thead><tr><th scope=\"col\">Figure</th><th scope=\"col\" class=\"num\">")
      .Text(valueHeading)
      .Raw("</th></tr></thead><tbody>\n");
  for (const ResultLine& l : lines)
    h.Raw("<tr><th scope=\"row\">")
        .Text(l.label)
        .Raw("</th><td class=\"num\">")
        .Text(l.value)
        .Raw("</td></tr>\n");
  h.Raw("</tbody></table>\n");
}

// Holds the running figure number. The sections must share one object, since a second one would
// start again at 1.
class Figures {
 public:
  // A chart with its numbered caption.
  void Add(Html& h, const std::string& svg, std::string_view title, std::string_view detail) {
    // Counted up before use, so the first caption reads "Figure 1". The SVG goes in as markup;
    // title and detail are escaped.
    ++count_;
    h.Raw("<figure>")
        .Raw(svg)
        .Raw("\n<figcaption><b>Figure ")
        .Raw(std::to_string(count_))
        .Raw(".</b> ")
        .Text(title);
    if (!detail.empty()) h.Raw(" ").Text(detail);
    h.Raw("</figcaption></figure>\n");
  }

 private:
  int count_ = 0;
};

// Also called for a refused file, which then shows its path, the program and the time of the
// report, but no size, digest or options.
void Inputs(Html& h, const RecordReport& r, const HtmlDocument& d) {
  h.Raw("<h3>Inputs</h3>\n<table class=\"kv\">\n");
  KeyValue(h, "File", r.path, "data");
  if (!r.Refused()) {
    if (r.sizeBytes) KeyValue(h, "Size", ByteCountText(*r.sizeBytes));
    // One of three texts appears: the digest, the reason it is missing, or "not known" when no
    // reason was recorded. The row itself is kept, so a missing digest can be seen.
    if (!r.sha256.empty()) {
      KeyValue(h, "SHA-256", r.sha256, "data");
    } else {
      KeyValue(h, "SHA-256", r.sha256Missing.empty() ? "not known" : r.sha256Missing, "missing");
    }
    if (!r.firstRecord.empty()) KeyValue(h, "First record", r.firstRecord);
    if (!r.lastRecord.empty()) KeyValue(h, "Last record", r.lastRecord);
    for (const ResultLine& o : r.options) KeyValue(h, o.label, o.value);
  }
  KeyValue(h, "Program", "DrainEDF " + d.version);
  KeyValue(h, "Report made", d.runDate);
  h.Raw("</table>\n");
}

void Notes(Html& h, const std::vector<std::string>& notes) {
  if (notes.empty()) return;
  h.Raw("<h3>Notes</h3>\n<ul class=\"notes\">\n");
  for (const std::string& n : notes) h.Raw("<li>").Text(n).Raw("</li>\n");
  h.Raw("</ul>\n");
}

// The index counts from 0, while the section's id and heading count from 1, in step with the first
// column of the comparison tables.
void RecordSection(Html& h, const RecordReport& r, std::size_t index, const HtmlDocument& d,
                   Figures& figures) {
  const std::string title = RecordTitle(r);
  h.Raw("<section class=\"record\" id=\"record-").Raw(std::to_string(index + 1)).Raw("\">\n");
  h.Raw("<h2>");
  if (d.records.size() > 1) h.Raw("Record ").Raw(std::to_string(index + 1)).Raw(": ");
  h.Text(title).Raw("</h2>\n");
  Inputs(h, r, d);
  // This path closes the section itself before it returns. Without that closing tag the following
  // records would end up nested inside this one.
  if (r.Refused()) {
    h.Raw("<p class=\"error\">The file could not be analysed: ")
        .Text(OneLineMessage(r.error))
        .Raw("</p>\n</section>\n");
    return;
  }
  // The outer block lays its children side by side. Statistics and design flow share an inner
  // block and so stack in one column, with the monthly table as the next child.
  h.Raw("<h3>Results</h3>\n<div class=\"columns\">\n<div>\n");
  FigureTable(h, "Summary statistics", r.statistics);
  h.Raw("<br>\n");
  FigureTable(h, "Design flow", r.design);
  h.Raw("</div>\n");
  FigureTable(h, InUnit("Monthly design flows (in/day)", d.unit), r.monthly, "Flow");
  h.Raw("</div>\n");
  Notes(h, r.notes);
  if (!r.blocks.empty()) {
    h.Raw("<div class=\"columns\">\n");
    for (const LineBlock& b : r.blocks) FigureTable(h, b.title, b.lines);
    h.Raw("</div>\n");
  }
  // The chart functions take a list of records, so one record is passed as a list of one and the
  // comparison can use the same functions. The pointer is borrowed from the document.
  const std::vector<const RecordReport*> one = {&r};
  // The caption names the design point and the band only when the record has them, so it does not
  // describe something that the chart lacks.
  if (r.exceedance)
    figures.Add(
        h, ExceedanceChartSvg(one, d.unit), "Empirical Distribution Function.",
        "The daily flows of " + title + " against their probability of exceedance"
            + std::string(r.designPoint ? ", with the design point" : "")
            + std::string(r.band.empty() ? "" : " and the band of the design flow's interval")
            + ".");
  if (r.monthlyTable)
    figures.Add(
        h, MonthlyChartSvg(one, d.unit), InUnit("Monthly Design Flow Plot (in/day).", d.unit),
        "The design flow of each month of " + title + " (bars) and the annual design flow (line)"
            + std::string(r.whiskers ? ", with their intervals" : "") + ".");
  for (const ReturnPeriodChart& c : r.returnPeriods)
    figures.Add(h, ReturnPeriodChartSvg(c, d.unit), "Return periods: " + c.title + ".",
                "Annual maxima of " + title + " at their plotting positions and the fitted lines.");
  h.Raw("</section>\n");
}

// Puts the records side by side, one row each, refused ones included, so that the row numbers
// match the numbers of the record sections.
void ComparisonSection(Html& h, const HtmlDocument& d, Figures& figures) {
  h.Raw("<section class=\"comparison\">\n<h2>Comparison of the records</h2>\n");
  // The first record that was analysed supplies the column headings, as a refused one has no
  // figures. If none was analysed this stays null and no figure columns are written.
  const RecordReport* model = nullptr;
  for (const RecordReport& r : d.records)
    if (!r.Refused()) {
      model = &r;
      break;
    }
  // Writes one table, with linesOf choosing a record's figures. Cells are placed by position and
  // not by label, so linesOf must give the same figures in the same order for each analysed
  // record, or values would stand under the wrong heading.
  auto table = [&](std::string_view caption, auto linesOf, bool notes) {
    h.Raw("<table class=\"compare\"><caption>")
        .Text(caption)
        .Raw("</caption>\n<thead><tr>")
        .Raw("<th scope=\"col\">#</th><th scope=\"col\">Record</th>");
    // Counted while the headings are written, so that the message of a refused record can span
    // them. With 8 figure columns and the notes the span is 9.
    std::size_t columns = 0;
    if (model)
      for (const ResultLine& l : linesOf(*model)) {
        h.Raw("<th scope=\"col\" class=\"num\">").Text(l.label).Raw("</th>");
        ++columns;
      }
    if (notes) h.Raw("<th scope=\"col\">Notes</th>");
    h.Raw("</tr></thead>\n<tbody>\n");
    for (std::size_t i = 0; i < d.records.size(); ++i) {
      const RecordReport& r = d.records[i];
      h.Raw("<tr><td class=\"num\">")
          .Raw(std::to_string(i + 1))
          .Raw("</td><td class=\"name\">")
          .Raw(HtmlEscaped(RecordTitle(r)))
          .Raw("</td>");
      if (r.Refused()) {
        h.Raw("<td class=\"error\" colspan=\"")
            .Raw(std::to_string(columns + (notes ? 1 : 0)))
            .Raw("\">")
            .Text(OneLineMessage(r.error))
            .Raw("</td>");
      } else {
        for (const ResultLine& l : linesOf(r))
          h.Raw("<td class=\"num\">").Text(l.value).Raw("</td>");
        if (notes) {
          h.Raw("<td>");
          // The break goes between notes: n is 0 for the first one, which gets none.
          for (std::size_t n = 0; n < r.notes.size(); ++n) h.Raw(n ? "<br>" : "").Text(r.notes[n]);
          h.Raw("</td>");
        }
      }
      h.Raw("</tr>\n");
    }
    h.Raw("</tbody></table>\n");
  };
  // Statistics and design flow are joined into one row per record. The lambda works on a copy, so
  // the record keeps its own lists for its section later on.
  table(
      "Summary statistics and design flow",
      [](const RecordReport& r) {
        std::vector<ResultLine> lines = r.statistics;
        lines.insert(lines.end(), r.design.begin(), r.design.end());
        return lines;
      },
      true);
  // The labels are replaced by those of kMonthLabels for the column headings. The loop stops at
  // the shorter of the two lists, so a line beyond the last label keeps its own.
  table(
      InUnit("Monthly design flows (in/day)", d.unit),
      [](const RecordReport& r) {
        std::vector<ResultLine> lines = r.monthly;
        for (std::size_t m = 0; m < lines.size() && m < kMonthLabels.size(); ++m)
          lines[m].label = kMonthLabels[m];
        return lines;
      },
      false);
  // Refused records have nothing to draw and are left out of the charts. If that leaves none, both
  // charts are dropped and no figure number is used up.
  std::vector<const RecordReport*> analysed;
  for (const RecordReport& r : d.records)
    if (!r.Refused()) analysed.push_back(&r);
  if (!analysed.empty()) {
    figures.Add(h, ExceedanceChartSvg(analysed, d.unit), "Empirical Distribution Functions.",
                "Every record's curve in its colour; the first record's design point in red, "
                "the others' as smaller diamonds in their colours.");
    figures.Add(h, MonthlyChartSvg(analysed, d.unit),
                InUnit("Monthly Design Flow Plot (in/day).", d.unit),
                "Each record's monthly design flows as bars and its annual design flow as a "
                "line, in its colour.");
  }
  h.Raw("</section>\n");
}

}  // namespace

std::string ByteCountText(std::uint64_t bytes) {
  const std::string digits = std::to_string(bytes);
  std::string grouped;
  // A comma goes in where the digits still to come are a multiple of three. For 1234567 that is
  // before the 2 and before the 5, giving "1,234,567 bytes". The test on i keeps 123456 from
  // starting with a comma.
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped + (bytes == 1 ? " byte" : " bytes");
}

// The unit, the version and the run date come from the document and hold for the whole page, so
// the records' figures must already be in d.unit. No clock is read here, and header, sections and
// footer show the same time.
std::string HtmlReport(const HtmlDocument& d) {
  Html h;
  // An estimate of the size, 352 KiB for three records, that spares repeated growth of the string.
  // A longer report still grows as needed.
  h.Out().reserve(std::size_t{64} * 1024 + d.records.size() * 96 * 1024);
  std::string names;
  // At most three titles are named; five records give "a, b, c, ...". The list serves both the
  // page title and the header and is escaped at each place.
  for (std::size_t i = 0; i < d.records.size() && i < 3; ++i)
    names += (i ? ", " : "") + RecordTitle(d.records[i]);
  if (d.records.size() > 3) names += ", ...";
  h.Raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n")
      .Raw("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n")
      .Raw("<meta name=\"generator\" content=\"DrainEDF ")
      .Text(d.version)
      .Raw("\">\n<title>Drain flow design report: ")
      .Text(names)
      .Raw("</title>\n<style>")
      .Raw(kStyle)
      .Raw("</style>\n</head>\n<body>\n");
  h.Raw("<header class=\"report-head\">\n<h1>Drain Flow Design Report</h1>\n")
      .Raw(
          "<p class=\"subtitle\">Probability of exceedance of daily drain flows: design flows, "
          "monthly design flows and the exceedance curve")
      .Raw(d.records.size() > 1 ? " of " + std::to_string(d.records.size()) + " records" : "")
      .Raw("</p>\n<table class=\"kv\">\n");
  KeyValue(h, d.records.size() == 1 ? "Record" : "Records", names);
  KeyValue(h, "Unit of flow",
           d.unit == FlowUnit::Inches ? "inches (in/day)" : "millimetres (mm/day)");
  KeyValue(h, "Program", "DrainEDF " + d.version);
  KeyValue(h, "Report made", d.runDate);
  h.Raw("</table>\n</header>\n");

  // Created here so that it outlives the single sections. When the comparison draws its two
  // charts, the first chart of a record is Figure 3.
  Figures figures;
  // With one record there is nothing to compare, and that record follows directly on the header.
  if (d.records.size() > 1) ComparisonSection(h, d, figures);
  for (std::size_t i = 0; i < d.records.size(); ++i) RecordSection(h, d.records[i], i, d, figures);
  // MethodSection returns finished markup; written with Text, its tags would show on the page as
  // words.
  h.Raw(MethodSection(d.method, d.unit));
  h.Raw("<footer>Made by DrainEDF ")
      .Text(d.version)
      .Raw(" on ")
      .Text(d.runDate)
      .Raw(
          ". Every figure is the one that the program's text report prints for the same "
          "file and options.</footer>\n</body>\n</html>\n");
  // Out returns a reference to a member, so a plain return would copy the whole report. The move
  // hands the buffer over, and h is not used again.
  return std::move(h.Out());
}

}  // namespace drainedf
