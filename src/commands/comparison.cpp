#include "commands/comparison.h"

#include "analysis/visible_text.h"

namespace drainedf {
namespace {

// The read command on a workbench of the record's own.
CommandOutcome Analysed(const std::string& path, const CompareSettings& settings,
                        const std::stop_token& stop) {
  Workbench bench;
  bench.Options() = settings.options;
  bench.Text().lookup = settings.lookup;
  bench.Text().txtPOE = settings.txtPOE;
  bench.Text().txtProb = settings.txtProb;
  bench.StopWhen(stop);
  CommandOutcome outcome = bench.Read(path);
  if (outcome.Ran()) outcome.events = bench.Events();
  return outcome;
}

}  // namespace

CompareSettings SettingsOf(const RecordResult& lastRun) {
  const FormText& t = lastRun.text;
  return {t.lookup, t.txtPOE, t.txtProb, lastRun.options};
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
  CommandOutcome outcome = Analysed(path, settings, stop);
  if (outcome.Ran()) compared_.push_back(outcome);
  return outcome;
}

std::vector<std::string> Comparison::Reanalyse(const CompareSettings& settings, const Step& step,
                                               const std::stop_token& stop) {
  std::vector<std::string> refusals;
  std::vector<CommandOutcome> kept;
  kept.reserve(compared_.size());
  for (std::size_t i = 0; i < compared_.size(); ++i) {
    CommandOutcome record = Analysed(compared_[i].result.file, settings, stop);
    if (WasStopped(record)) {
      // Stopped: this record and those not reached stay as they were.
      for (std::size_t j = i; j < compared_.size(); ++j) kept.push_back(compared_[j]);
      break;
    }
    if (record.Ran()) {
      kept.push_back(std::move(record));
    } else {
      refusals.push_back(record.message);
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

std::vector<RecordResult> Comparison::Results() const {
  std::vector<RecordResult> results;
  for (const CommandOutcome& r : compared_) results.push_back(r.result);
  return results;
}

}  // namespace drainedf
