#include "commands/comparison.h"

#include "analysis/visible_text.h"

namespace drainedf {
namespace {

// The read command on a workbench of the record's own, read as source says.
CommandOutcome Analysed(const std::string& path, const CompareSettings& settings,
                        const RecordSource& source, const std::stop_token& stop,
                        std::shared_ptr<const Workbench>& reader) {
  auto bench = std::make_shared<Workbench>();
  bench->Options() = settings.options;
  bench->Source() = source;
  bench->Text().lookup = settings.lookup;
  bench->Text().txtPOE = settings.txtPOE;
  bench->Text().txtProb = settings.txtProb;
  bench->StopWhen(stop);
  CommandOutcome outcome = bench->Read(path);
  bench->StopWhen({});
  reader = std::move(bench);
  return outcome;
}

}  // namespace

CompareSettings SettingsOf(const RecordResult& lastRun) {
  const FormText& t = lastRun.text;
  return {t.lookup, t.txtPOE, t.txtProb, lastRun.options, {}};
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
  std::shared_ptr<const Workbench> reader;
  CommandOutcome outcome = Analysed(path, settings, settings.source, stop, reader);
  if (outcome.Ran()) {
    compared_.push_back(outcome);
    readers_.push_back(std::move(reader));
  }
  return outcome;
}

std::vector<std::string> Comparison::Reanalyse(const CompareSettings& settings, const Step& step,
                                               const std::stop_token& stop) {
  std::vector<std::string> refusals;
  std::vector<CommandOutcome> kept;
  std::vector<std::shared_ptr<const Workbench>> keptReaders;
  kept.reserve(compared_.size());
  keptReaders.reserve(compared_.size());
  // The records from `from` on stay as they were.
  auto keepFrom = [&](std::size_t from) {
    for (std::size_t j = from; j < compared_.size(); ++j) {
      kept.push_back(compared_[j]);
      keptReaders.push_back(readers_[j]);
    }
  };
  for (std::size_t i = 0; i < compared_.size(); ++i) {
    std::shared_ptr<const Workbench> reader;
    CommandOutcome record =
        Analysed(compared_[i].result.file, settings, readers_[i]->Source(), stop, reader);
    if (WasStopped(record)) {
      keepFrom(i);  // stopped: this record and those not reached
      break;
    }
    if (record.Ran()) {
      kept.push_back(std::move(record));
      keptReaders.push_back(std::move(reader));
    } else {
      refusals.push_back(record.message);
    }
    if (step && !step(i + 1, compared_.size())) {
      keepFrom(i + 1);  // stopped: the records not reached
      break;
    }
  }
  compared_ = std::move(kept);
  readers_ = std::move(keptReaders);
  return refusals;
}

std::vector<RecordResult> Comparison::Results() const {
  std::vector<RecordResult> results;
  for (const CommandOutcome& r : compared_) results.push_back(r.result);
  return results;
}

}  // namespace drainedf
