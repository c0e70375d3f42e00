#include "report/report_forms.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "analysis/exact.h"
#include "analysis/text_number.h"
#include "analysis/visible_text.h"
#include "commands/csv.h"
#include "commands/result_lines.h"

namespace drainedf {
namespace {

// The exceedance curve's values: 9 significant digits.
std::string Significant9(float v) {
  if (!std::isfinite(v)) return "null";
  if (v == 0.0f) return "0";  // -0 shows as 0, as in the boxes
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// A message on one line: its line breaks become blanks.
std::string OneLine(std::string message) {
  for (char& c : message)
    if (c == '\n') c = ' ';
  return message;
}

// --- JSON ---------------------------------------------------------------
// Strings are written by nlohmann::json; numbers keep the digits of the
// boxes' number form, which is a JSON number as it stands.

std::string JsonString(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A box's text read as a JSON number; a box without a number is null.
std::string JsonBox(const std::string& box) { return IsNumberText(box) ? ShownValue(box) : "null"; }

// The shortest text that reads back as v.
template <class Number>
std::string JsonValue(Number v) {
  if (!std::isfinite(v)) return "null";
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

std::string JsonYear(const std::optional<std::int32_t>& year) {
  return year ? std::to_string(*year) : "null";
}

using Members = std::vector<std::pair<std::string, std::string>>;

void AddFileMembers(Members& m, const std::string& file, const ReportOptions& o) {
  m.emplace_back("file", JsonString(VisibleText(file)));
  if (!o.analysis.period.IsWholeRecord()) {
    m.emplace_back("period_from", JsonYear(o.analysis.period.first));
    m.emplace_back("period_to", JsonYear(o.analysis.period.last));
  }
}

std::string JsonArray(const std::vector<std::string>& items) {
  std::string s = "[";
  for (std::size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + items[i];
  return s + "]";
}

// The figures. The typed box (txtPOE while the value is looked up from the
// POE, txtProb while the POE is looked up from the flow) gives the value that
// the command used: the percent in double precision, the flow in single.
void AddFigureMembers(Members& m, const CommandOutcome& outcome, const ReportOptions& o) {
  const RecordResult& r = outcome.result;
  const FormText& t = r.text;
  const std::string u = UnitName(r.options.unit);
  const bool poeTyped = t.lookup == LookupMode::ValueGivenPOE;
  m.emplace_back("days", JsonBox(t.txtNoOfPoints));
  m.emplace_back("flow_days", JsonBox(t.txtFlowDays));
  m.emplace_back("max_daily_flow_" + u, JsonBox(t.txtMax));
  m.emplace_back("median_flow_day_flow_" + u, JsonBox(t.txtAvg));
  m.emplace_back("mean_annual_flow_" + u, JsonBox(t.txtStDev));
  m.emplace_back("poe_percent", poeTyped ? JsonValue(ValueOfText(t.txtPOE)) : JsonBox(t.txtPOE));
  m.emplace_back("annual_design_flow_" + u + "_per_day",
                 poeTyped ? JsonBox(t.txtProb) : JsonValue(RoundToSingle(ValueOfText(t.txtProb))));
  std::vector<std::string> months;
  for (const auto& box : t.txtMonthlyDesignFlow) months.push_back(JsonBox(box));
  m.emplace_back("monthly_design_flows_" + u + "_per_day", JsonArray(months));
  std::vector<std::string> notes;
  for (const auto& n : r.notes) notes.push_back(JsonString(n));
  m.emplace_back("notes", JsonArray(notes));
  if (o.curve && outcome.exceedance) {
    std::vector<std::string> rows;
    for (const auto& p : outcome.exceedance->rows)
      rows.push_back(JsonArray({Significant9(p.flow), Significant9(p.poe)}));
    m.emplace_back("exceedance_curve", JsonArray(rows));
  }
}

// --- CSV ----------------------------------------------------------------

std::string CsvYear(const std::optional<std::int32_t>& year) {
  return year ? std::to_string(*year) : "";
}

}  // namespace

std::string TextBlock(const std::string& file, const CommandOutcome& outcome,
                      const ReportOptions& o) {
  std::string s;
  auto put = [&s](const std::string& label, const std::string& value) {
    s += label;
    s += ": ";
    s += value;
    s += '\n';
  };
  if (outcome.IsRefused()) {
    for (const ResultLine& line : FileLines(file, o.analysis)) put(line.label, line.value);
    put("Error", OneLine(outcome.message));
    return s;
  }
  for (const ResultLine& line : ResultLines(outcome.result)) put(line.label, line.value);
  if (o.curve && outcome.exceedance) {
    put("Curve", std::to_string(outcome.exceedance->rows.size()) + " rows");
    for (const auto& p : outcome.exceedance->rows)
      s += Significant9(p.flow) + ',' + Significant9(p.poe) + '\n';
  }
  return s;
}

std::string JsonObject(const std::string& file, const CommandOutcome& outcome,
                       const ReportOptions& o, const std::string& indent) {
  Members m;
  AddFileMembers(m, file, o);
  if (outcome.IsRefused()) {
    m.emplace_back("error", JsonString(outcome.message));
  } else {
    AddFigureMembers(m, outcome, o);
  }
  std::string s = indent + "{\n";
  for (std::size_t i = 0; i < m.size(); ++i)
    s += indent + "  " + JsonString(m[i].first) + ": " + m[i].second
         + (i + 1 < m.size() ? ",\n" : "\n");
  return s + indent + "}";
}

std::string CsvHeader(const ReportOptions& o) {
  std::vector<std::string> fields = {"File"};
  if (!o.analysis.period.IsWholeRecord()) {
    fields.emplace_back("Period From");
    fields.emplace_back("Period To");
  }
  for (const ResultLine& line : FigureLines(FormText{}, o.analysis)) fields.push_back(line.label);
  fields.emplace_back("Notes");
  fields.emplace_back("Error");
  return CsvLine(fields);
}

std::string CsvRow(const std::string& file, const CommandOutcome& outcome, const ReportOptions& o) {
  const RecordResult& r = outcome.result;
  std::vector<std::string> fields = {VisibleText(file)};
  if (!o.analysis.period.IsWholeRecord()) {
    fields.push_back(CsvYear(o.analysis.period.first));
    fields.push_back(CsvYear(o.analysis.period.last));
  }
  const bool refused = outcome.IsRefused();
  for (const ResultLine& line : FigureLines(r.text, o.analysis))
    fields.push_back(refused ? "" : line.value);
  fields.push_back(JoinedNotes(r.notes));
  fields.push_back(refused ? outcome.message : "");
  return CsvLine(fields);
}

}  // namespace drainedf
