#include "report/html_record.h"

#include <cstdlib>
#include <ctime>

#include "analysis/calendar.h"
#include "analysis/month.h"
#include "analysis/text_number.h"
#include "commands/result_lines.h"

namespace drainedf {
namespace {

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::string RecordDateText(const PlotSnapshot& file, std::size_t i) {
  if (!file.days.empty()) {
    const CivilDate c = CivilOfDay(file.days[i]);
    return std::to_string(c.year) + "-" + TwoDigits(c.month) + "-" + TwoDigits(c.day);
  }
  const float date = file.dates[i];
  return ShownValue(SingleToText(date)) + " (" + kMonthNames[MonthOfRecord(file, i) - 1] + " "
         + std::to_string(YearOfRecord(file, i)) + ")";
}

std::vector<ResultLine> OptionLines(const FormText& text, const AnalysisOptions& options) {
  const std::string unit = std::string(UnitName(options.unit)) + "/day";
  std::vector<ResultLine> lines;
  lines.push_back({"Period", options.period.IsWholeRecord() ? std::string("whole record")
                                                            : PeriodText(options.period)});
  lines.push_back(
      {"Unit", options.unit == FlowUnit::Inches ? "inches (in/day)" : "millimetres (mm/day)"});
  if (text.lookup == LookupMode::ValueGivenPOE) {
    lines.push_back(
        {"Lookup", "Calculate Value Given P.O.E. at " + ShownValue(text.txtPOE) + " %"});
  } else {
    lines.push_back(
        {"Lookup", "Calculate P.O.E. Given Value of " + ShownValue(text.txtProb) + " " + unit});
  }
  return lines;
}

RecordReport HtmlRecordOf(const std::string& file, const CommandOutcome& outcome,
                          const PlotSnapshot* analysed, const FileDigest& digest) {
  RecordReport r;
  r.path = file;
  if (outcome.IsRefused()) {
    r.error = outcome.message;
    return r;
  }
  const RecordResult& result = outcome.result;
  r.options = OptionLines(result.text, result.options);
  if (analysed) {
    if (analysed->identity) r.sizeBytes = analysed->identity->size;
    if (analysed->RecordCount() > 0) {
      r.firstRecord = RecordDateText(*analysed, 0);
      r.lastRecord =
          RecordDateText(*analysed, static_cast<std::size_t>(analysed->RecordCount() - 1));
    }
    if (auto sha = DigestOfBytesAnalysed(digest, analysed->identity, file, &r.sha256Missing))
      r.sha256 = *sha;
  }
  if (!r.sizeBytes && digest.before) r.sizeBytes = digest.before->size;
  SetFigures(r, result.text, result.options);
  r.notes = result.notes;
  r.exceedance = outcome.exceedance;
  r.designPoint = outcome.designPoint;
  r.monthlyTable = outcome.monthly;
  return r;
}

std::string RunDateText() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  char buf[64];
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (end != epoch && *end == '\0' && seconds >= 0) {
      now = static_cast<std::time_t>(seconds);
      gmtime_r(&now, &parts);
      std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M UTC", &parts);
      return buf;
    }
  }
  localtime_r(&now, &parts);
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M %z", &parts);
  return buf;
}

}  // namespace drainedf
