#include "commands/comparison.h"

#include <memory>

#include "analysis/visible_text.h"

namespace drainedf {
namespace {

// The read command on a workbench of the record's own, and the workbench
// as the command left it.
struct Analysis {
  CommandOutcome outcome;
  std::shared_ptr<const Workbench> bench;
};
Analysis Analysed(const std::string& path, const CompareSettings& settings,
                  const std::stop_token& stop) {
  auto bench = std::make_shared<Workbench>();
  bench->Options() = settings.options;
  bench->Text().lookup = settings.lookup;
  bench->Text().txtPOE = settings.txtPOE;
  bench->Text().txtProb = settings.txtProb;
  bench->StopWhen(stop);
  CommandOutcome outcome = bench->Read(path);
  if (!settings.keepRecords) return {std::move(outcome), nullptr};
  bench->StopWhen({});  // what is formed from it later stops by its own token
  return {std::move(outcome), std::move(bench)};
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
  Analysis a = Analysed(path, settings, stop);
  if (a.outcome.Ran()) {
    compared_.push_back(a.outcome);
    benches_.push_back(std::move(a.bench));
  }
  return a.outcome;
}

std::vector<std::string> Comparison::Reanalyse(const CompareSettings& settings, const Step& step,
                                               const std::stop_token& stop) {
  std::vector<std::string> refusals;
  std::vector<CommandOutcome> kept;
  std::vector<std::shared_ptr<const Workbench>> keptBenches;
  kept.reserve(compared_.size());
  auto keepFrom = [&](std::size_t first) {
    for (std::size_t j = first; j < compared_.size(); ++j) {
      kept.push_back(compared_[j]);
      keptBenches.push_back(benches_[j]);
    }
  };
  for (std::size_t i = 0; i < compared_.size(); ++i) {
    Analysis record = Analysed(compared_[i].result.file, settings, stop);
    if (WasStopped(record.outcome)) {
      // Stopped: this record and those not reached stay as they were.
      keepFrom(i);
      break;
    }
    if (record.outcome.Ran()) {
      kept.push_back(std::move(record.outcome));
      keptBenches.push_back(std::move(record.bench));
    } else {
      refusals.push_back(record.outcome.message);
    }
    if (step && !step(i + 1, compared_.size())) {
      // Stopped: the records not reached stay as they were.
      keepFrom(i + 1);
      break;
    }
  }
  compared_ = std::move(kept);
  benches_ = std::move(keptBenches);
  return refusals;
}

std::vector<RecordResult> Comparison::Results() const {
  std::vector<RecordResult> results;
  for (const CommandOutcome& r : compared_) results.push_back(r.result);
  return results;
}

}  // namespace drainedf
