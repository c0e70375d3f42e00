#include "report/command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>

#include "analysis/visible_text.h"

namespace drainedf {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole year: an optional sign and digits, within the 32-bit range.
std::optional<std::int32_t> YearOf(const std::string& text) {
  std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  if (i == text.size()) return std::nullopt;
  for (std::size_t k = i; k < text.size(); ++k)
    if (!IsDigit(text[k])) return std::nullopt;
  // from_chars takes a minus sign but not a plus sign.
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  std::int32_t year = 0;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), year);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return year;
}

std::string Quoted(const std::string& value) { return "\"" + VisibleText(value) + "\""; }

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  auto usage = [&cl](std::string why) {
    cl.mode = CommandLine::Mode::UsageError;
    cl.error = std::move(why);
    return cl;
  };

  CLI::App app{"", "drainedf"};
  app.set_help_flag("-h,--help");
  app.set_version_flag("--version", VersionText());
  std::vector<std::string> reportFiles, positional;
  // --report takes the next word whatever it looks like ("--report -odd.plt");
  // further files follow as plain words.
  CLI::Option* report = app.add_option("--report", reportFiles)
                            ->expected(1)
                            ->allow_extra_args(false)
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  CLI::Option* files = app.add_option("FILE", positional);
  std::string poe, flow, from, to, units;
  CLI::Option* poeOption = app.add_option("--poe", poe);
  CLI::Option* flowOption = app.add_option("--flow", flow);
  CLI::Option* fromOption = app.add_option("--from", from);
  CLI::Option* toOption = app.add_option("--to", to);
  CLI::Option* unitsOption = app.add_option("--units", units);
  CLI::Option* json = app.add_flag("--json");
  CLI::Option* csv = app.add_flag("--csv");
  CLI::Option* html = app.add_flag("--html");
  CLI::Option* curve = app.add_flag("--curve");

  try {
    // A form flag right after --report ("--report --html FILE") is the flag,
    // not a file: it moves before --report.
    std::vector<std::string> words = args;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
      if (words[i] == "--") break;
      const std::string& next = words[i + 1];
      if (words[i] == "--report"
          && (next == "--html" || next == "--json" || next == "--csv" || next == "--curve"))
        std::swap(words[i], words[i + 1]);
    }
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    cl.mode = CommandLine::Mode::Help;
    return cl;
  } catch (const CLI::CallForVersion&) {
    cl.mode = CommandLine::Mode::Version;
    return cl;
  } catch (const CLI::ParseError& e) {
    return usage(VisibleText(e.what()));
  }

  const std::vector<const CLI::Option*> reportOnly = {
      poeOption, flowOption, fromOption, toOption, unitsOption, json, csv, html, curve};
  if (report->count() == 0) {
    for (const CLI::Option* o : reportOnly)
      if (o->count() > 0) return usage(o->get_name() + " goes with --report");
    if (positional.size() > 1) return usage("the window opens one FILE at a time");
    if (!positional.empty()) cl.windowFile = positional.front();
    cl.mode = CommandLine::Mode::Window;
    return cl;
  }

  // The files in the order given, whether they follow --report or stand alone.
  ReportOptions& r = cl.report;
  std::size_t nextReport = 0, nextPositional = 0;
  for (const CLI::Option* o : app.parse_order()) {
    if (o == report) r.files.push_back(reportFiles[nextReport++]);
    if (o == files) r.files.push_back(positional[nextPositional++]);
  }

  if (poeOption->count() && flowOption->count()) return usage("give --poe or --flow, not both");
  if (json->count() && csv->count()) return usage("give --json or --csv, not both");
  if (html->count() && (json->count() || csv->count()))
    return usage(std::string("give --html or ") + (json->count() ? "--json" : "--csv")
                 + ", not both");
  if (csv->count() && curve->count())
    return usage("--curve goes with the text or the JSON form, not --csv");
  if (html->count() && curve->count())
    return usage("--curve goes with the text or the JSON form; --html draws the curve");
  if (poeOption->count()) {
    if (!IsPlainDecimal(poe))
      return usage("--poe takes a plain decimal number, not " + Quoted(poe));
    r.poe = poe;
  }
  if (flowOption->count()) {
    if (!IsPlainDecimal(flow))
      return usage("--flow takes a plain decimal number, not " + Quoted(flow));
    r.flow = flow;
  }
  Period& period = r.analysis.period;
  if (fromOption->count()) {
    period.first = YearOf(from);
    if (!period.first) return usage("--from takes a year, not " + Quoted(from));
  }
  if (toOption->count()) {
    period.last = YearOf(to);
    if (!period.last) return usage("--to takes a year, not " + Quoted(to));
  }
  if (period.first && period.last && *period.first > *period.last)
    return usage("--from " + std::to_string(*period.first) + " comes after --to "
                 + std::to_string(*period.last));
  if (unitsOption->count()) {
    if (units == "in") {
      r.analysis.unit = FlowUnit::Inches;
    } else if (units == "mm") {
      r.analysis.unit = FlowUnit::Millimetres;
    } else {
      return usage("--units takes in or mm, not " + Quoted(units));
    }
  }
  if (json->count()) r.format = ReportFormat::Json;
  if (csv->count()) r.format = ReportFormat::Csv;
  if (html->count()) r.format = ReportFormat::Html;
  r.curve = curve->count() > 0;
  cl.mode = CommandLine::Mode::Report;
  return cl;
}

std::string UsageText() {
  return "Usage:\n"
         "  drainedf [FILE]\n"
         "      Open the window; with FILE, read it at once.\n"
         "  drainedf --report FILE... [--poe PERCENT | --flow FLOW] [--from YEAR] [--to YEAR]\n"
         "                  [--units in|mm] [--json | --csv | --html] [--curve]\n"
         "      Analyse each FILE without a window and print the results:\n"
         "      --poe PERCENT   the design flows at this probability of exceedance\n"
         "                      (default 10)\n"
         "      --flow FLOW     the probability of exceedance of this daily flow, in\n"
         "                      the unit of --units\n"
         "      --from YEAR     analyse the records from this year on\n"
         "      --to YEAR       analyse the records up to this year\n"
         "      --units in|mm   flows in inches (the default) or millimetres\n"
         "      --json          JSON: one object, or an array of them for several files\n"
         "      --csv           CSV: a header row and one row per file\n"
         "      --html          HTML: one design report with the charts, the method and\n"
         "                      the inputs, to print or keep\n"
         "      --curve         add the exceedance curve's points (text and JSON)\n"
         "      PERCENT and FLOW are plain decimal numbers (1, 2.5, 1e-3).\n"
         "  drainedf --help | --version\n";
}

std::string VersionText() { return "drainedf " DRAINEDF_VERSION "\n"; }

}  // namespace drainedf
