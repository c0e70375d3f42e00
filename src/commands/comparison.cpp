#include "commands/comparison.h"

#include "analysis/visible_text.h"

namespace drainedf {
namespace {

// The read command on a workbench of the record's own, which then lets go
// of the file's records.
ComparedRecord Analysed(const std::string& path, const CompareSettings& settings,
                        const std::stop_token& stop) {
  ComparedRecord record;
  Workbench& bench = record.bench;
  bench.Options() = settings.options;
  bench.Text().lookup = settings.lookup;
  bench.Text().txtPOE = settings.txtPOE;
  bench.Text().txtProb = settings.txtProb;
  bench.StopWhen(stop);
  record.outcome = bench.Read(path);
  bench.StopWhen({});
  bench.ForgetFileRead();
  return record;
}

}  // namespace

CompareSettings SettingsOf(const FormText& lastRun, const AnalysisOptions& options) {
  return {lastRun.lookup, lastRun.txtPOE, lastRun.txtProb, options};
}

std::string ComparisonFullMessage(const std::string& path) {
  return "A comparison holds at most eight records besides the main record; " + VisibleText(path)
         + " was not added.";
}

bool WasStopped(const CommandOutcome& outcome) {
  return outcome.IsRefused() && outcome.fileError == PlotFileError::Kind::Stopped;
}

CommandOutcome Comparison::Add(const std::string& path, const CompareSettings& settings,
                               const std::stop_token& stop) {
  if (compared_.size() >= kMaxCompared) {
    CommandOutcome refused;
    refused.Refuse(ComparisonFullMessage(path));
    return refused;
  }
  ComparedRecord record = Analysed(path, settings, stop);
  CommandOutcome outcome = record.outcome;
  if (outcome.Ran()) compared_.push_back(std::move(record));
  return outcome;
}

std::vector<std::string> Comparison::Reanalyse(const CompareSettings& settings, const Step& step,
                                               const std::stop_token& stop) {
  std::vector<std::string> refusals;
  std::vector<ComparedRecord> kept;
  kept.reserve(compared_.size());
  for (std::size_t i = 0; i < compared_.size(); ++i) {
    ComparedRecord record = Analysed(compared_[i].Path(), settings, stop);
    if (WasStopped(record.outcome)) {
      // Stopped: this record and those not reached stay as they were.
      for (std::size_t j = i; j < compared_.size(); ++j) kept.push_back(compared_[j]);
      break;
    }
    if (record.outcome.Ran()) {
      kept.push_back(std::move(record));
    } else {
      refusals.push_back(record.outcome.message);
    }
    if (step && !step(i + 1, compared_.size())) {
      // Stopped: the records not reached stay as they were.
      for (std::size_t j = i + 1; j < compared_.size(); ++j) kept.push_back(compared_[j]);
      break;
    }
  }
  compared_ = std::move(kept);
  return refusals;
}

std::vector<ComparisonRow> Comparison::Rows() const {
  std::vector<ComparisonRow> rows{main_};
  for (const ComparedRecord& r : compared_) rows.push_back(r.Row());
  return rows;
}

}  // namespace drainedf
