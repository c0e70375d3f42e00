/*
 * Holds the records compared with a main one, each read with the same settings on a workbench of
 * its own. compared_, sources_, readers_ and analysed_ run in parallel: entry i of each belongs to
 * one record, so adding or removing a record must change all four. Add checks and reads a new
 * record; Reanalyse reads the present ones again under new settings. Workbenches hold a record's
 * data in memory and are kept just while KeepsReaders finds a use for them.
 */
#include "commands/comparison.h"

#include "analysis/plot_file.h"
#include "analysis/visible_text.h"

namespace drainedf {
namespace {

// The read command on a workbench of the record's own, read as source says;
// the workbench goes to reader when keepReader says so, the records it read
// to analysed.
CommandOutcome Analysed(const std::string& path, const CompareSettings& settings,
                        const RecordSource& source, const std::stop_token& stop, bool keepReader,
                        std::shared_ptr<const Workbench>& reader,
                        std::shared_ptr<const PlotSnapshot>& analysed) {
  auto bench = std::make_shared<Workbench>();
  bench->Options() = settings.options;
  bench->Source() = source;
  bench->Text().lookup = settings.lookup;
  bench->Text().txtPOE = settings.txtPOE;
  bench->Text().txtProb = settings.txtProb;
  bench->StopWhen(stop);
  CommandOutcome outcome = bench->Read(path);
  if (outcome.Ran()) outcome.events = bench->Events();
  // The stop token belongs to this read; a workbench kept as reader must not stay bound to it.
  bench->StopWhen({});
  // Taken while bench still points to the workbench, and also when the read was refused.
  analysed = bench->RecordsRead();
  reader = nullptr;
  if (keepReader) reader = std::move(bench);
  return outcome;
}

// Whether the two paths name one file: the same name, or one file on disk
// under two names (a link, another spelling of the folder).
bool SameFile(const std::string& a, const std::string& b) {
  // Equal names settle it without the disk, also for a file that is not there.
  if (a == b) return true;
  const std::optional<FileIdentity> first = IdentityOfFile(a);
  const std::optional<FileIdentity> second = IdentityOfFile(b);
  // An inode number is unique within one device, so both must match. If either identity cannot be
  // had, the files count as different.
  return first && second && first->device == second->device && first->inode == second->inode;
}

// A compared record that the settings leave without records: its file and
// the settings' options, no figures, and why.
CommandOutcome WithoutRecords(const std::string& path, const CompareSettings& settings,
                              PlotFileError::Kind why) {
  CommandOutcome outcome;
  outcome.Refuse(why == PlotFileError::Kind::NoRecordsInPeriod ? kNoRecordsInPeriod
                                                               : kNoRecordsInSeason);
  outcome.fileError = why;
  // The path must be kept: Reanalyse finds the file to read again in the result.
  outcome.result.file = path;
  outcome.result.options = settings.options;
  outcome.result.text.lookup = settings.lookup;
  // Copied after Refuse, which sets the message.
  outcome.result.error = outcome.message;
  return outcome;
}

}  // namespace

CompareSettings SettingsOf(const RecordResult& lastRun) {
  const FormText& t = lastRun.text;
  // The values go in by position, so they must follow the order of the fields in CompareSettings;
  // the empty braces leave the fifth at its default.
  return {t.lookup,
          t.txtPOE,
          t.txtProb,
          lastRun.options,
          {},
          lastRun.file,
          lastRun.measured.has_value()};
}

std::string ComparedWithItselfMessage(const std::string& path) {
  return VisibleText(path) + " is the main record: it is not compared with itself.";
}

std::string ComparedAlreadyMessage(const std::string& path) {
  return VisibleText(path) + " is compared already: it was not added again.";
}

std::string ComparisonFullMessage(const std::string& path) {
  return "A comparison holds at most eight records besides the main record; " + VisibleText(path)
         + " was not added.";
}

bool WasStopped(const CommandOutcome& outcome) {
  // A stop comes back as a refusal like others; the kind of error tells it apart, so that
  // Reanalyse keeps a stopped record instead of dropping it.
  return outcome.IsRefused() && outcome.fileError == PlotFileError::Kind::Stopped;
}

// The checks come before the read, so a duplicate or a ninth record costs no analysis. A refused
// record leaves the comparison as it was, and the outcome returned says why.
CommandOutcome Comparison::Add(const std::string& path, const CompareSettings& settings,
                               const std::stop_token& stop) {
  CommandOutcome refused;
  // An empty mainFile means that there is no main record to compare with.
  if (!settings.mainFile.empty() && SameFile(path, settings.mainFile)) {
    refused.Refuse(ComparedWithItselfMessage(path));
    return refused;
  }
  for (const CommandOutcome& c : compared_)
    if (SameFile(path, c.result.file)) {
      refused.Refuse(ComparedAlreadyMessage(path));
      return refused;
    }
  if (compared_.size() >= kMaxCompared) {
    refused.Refuse(ComparisonFullMessage(path));
    return refused;
  }
  std::shared_ptr<const Workbench> reader;
  std::shared_ptr<const PlotSnapshot> analysed;
  // Whether the record is measured is known after the read, so its workbench is kept for now and
  // dropped below if there is no use for it.
  CommandOutcome outcome = Analysed(path, settings, settings.source, stop, true, reader, analysed);
  if (outcome.Ran()) {
    compared_.push_back(outcome);
    sources_.push_back(settings.source);
    readers_.push_back(std::move(reader));
    analysed_.push_back(std::move(analysed));
    // The new record is in compared_ by now, so KeepsReaders counts it too.
    if (!KeepsReaders(settings)) {
      readers_.back() = nullptr;
    } else if (outcome.result.measured) {
      // Earlier records may have been kept without workbenches. If two unmeasured ones are present
      // and a measured third is added, those two are read again; the third is skipped because it
      // has its reader.
      ReadAgainWithReaders(settings, stop);
    }
  }
  return outcome;
}

bool Comparison::KeepsReaders(const CompareSettings& settings) const {
  if (settings.mainMeasured || settings.keepRecords) return true;
  // One measured record is enough: the workbenches of the others are then needed to pair days with
  // it.
  for (const CommandOutcome& c : compared_)
    if (c.result.measured) return true;
  return false;
}

void Comparison::ReadAgainWithReaders(const CompareSettings& settings,
                                      const std::stop_token& stop) {
  // A stop leaves the remaining records with their figures but without a workbench.
  for (std::size_t i = 0; i < compared_.size() && !stop.stop_requested(); ++i) {
    if (readers_[i]) continue;
    std::shared_ptr<const Workbench> reader;
    std::shared_ptr<const PlotSnapshot> analysed;
    CommandOutcome record =
        Analysed(compared_[i].result.file, settings, sources_[i], stop, true, reader, analysed);
    if (!record.Ran()) continue;  // as it was: no figures to pair
    compared_[i] = std::move(record);
    readers_[i] = std::move(reader);
    analysed_[i] = std::move(analysed);
  }
}

// Reads the records again in order and collects the outcomes in new lists, which replace the old
// ones at the end. Returns the messages of the records that were dropped.
std::vector<std::string> Comparison::Reanalyse(const CompareSettings& settings, const Step& step,
                                               const std::stop_token& stop) {
  const bool keepReaders = KeepsReaders(settings);
  std::vector<std::string> refusals;
  std::vector<CommandOutcome> kept;
  std::vector<RecordSource> keptSources;
  std::vector<std::shared_ptr<const Workbench>> keptReaders;
  std::vector<std::shared_ptr<const PlotSnapshot>> keptAnalysed;
  kept.reserve(compared_.size());
  keptSources.reserve(compared_.size());
  keptReaders.reserve(compared_.size());
  // The records from `from` on stay as they were.
  auto keepFrom = [&](std::size_t from) {
    for (std::size_t j = from; j < compared_.size(); ++j) {
      kept.push_back(compared_[j]);
      keptSources.push_back(sources_[j]);
      keptReaders.push_back(readers_[j]);
      keptAnalysed.push_back(analysed_[j]);
    }
  };
  for (std::size_t i = 0; i < compared_.size(); ++i) {
    std::shared_ptr<const Workbench> reader;
    std::shared_ptr<const PlotSnapshot> analysed;
    // The old workbench goes before the new one reads: one record's
    // records in memory at a time.
    if (!keepReaders) readers_[i] = nullptr;
    CommandOutcome record = Analysed(compared_[i].result.file, settings, sources_[i], stop,
                                     keepReaders, reader, analysed);
    // If the third of five records is stopped, the first two have new outcomes and the last three
    // keep their old ones.
    if (WasStopped(record)) {
      keepFrom(i);  // stopped: this record and those not reached
      break;
    }
    if (record.Ran()) {
      kept.push_back(std::move(record));
      keptSources.push_back(sources_[i]);
      keptReaders.push_back(std::move(reader));
      keptAnalysed.push_back(std::move(analysed));
    } else if (record.fileError == PlotFileError::Kind::NoRecordsInPeriod
               || record.fileError == PlotFileError::Kind::NoRecordsInSeason) {
      // Kept without figures: another period may bring its records back.
      kept.push_back(WithoutRecords(compared_[i].result.file, settings, *record.fileError));
      keptSources.push_back(sources_[i]);
      keptReaders.emplace_back();
      keptAnalysed.emplace_back();
    } else {
      // With any other refusal the record leaves the comparison, and its message is what remains
      // of it.
      refusals.push_back(record.message);
    }
    // step is told how many records are done, from 1 up to the total. When it returns false,
    // record i keeps its new outcome and the rest stay as before.
    if (step && !step(i + 1, compared_.size())) {
      keepFrom(i + 1);  // stopped: the records not reached
      break;
    }
  }
  compared_ = std::move(kept);
  sources_ = std::move(keptSources);
  readers_ = std::move(keptReaders);
  analysed_ = std::move(keptAnalysed);
  return refusals;
}

std::vector<RecordResult> Comparison::Results() const {
  std::vector<RecordResult> results;
  // Records kept without figures are included, so index i matches compared_.
  for (const CommandOutcome& r : compared_) results.push_back(r.result);
  return results;
}

}  // namespace drainedf
