// Several records side by side: the main record of the window and up to
// eight compared records, each analysed by a workbench of its own with the
// lookup of the main record's last command.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/record_source.h"
#include "commands/form_text.h"
#include "commands/record_result.h"
#include "commands/workbench.h"

namespace drainedf {

// What every compared record takes from the main record's last command: the
// lookup mode, the typed probability or flow, and the period and unit; and
// how the files added with these settings are read (a measured record with
// its own format). A record analysed again is read as it was when added.
// mainFile: the main record's file, which is not compared with itself.
// mainMeasured: the main record is a measured one, which every compared
// record is to be paired with. keepRecords: the records' workbenches are
// kept all the same (the intervals are formed from their records).
struct CompareSettings {
  LookupMode lookup = LookupMode::ValueGivenPOE;
  std::string txtPOE = "10";
  std::string txtProb;
  AnalysisOptions options;
  RecordSource source;
  std::string mainFile;
  bool mainMeasured = false;
  bool keepRecords = false;
  bool operator==(const CompareSettings&) const = default;
};

// The settings of a command that ran, from its result.
CompareSettings SettingsOf(const RecordResult& lastRun);

// The records compared with the main record. Each is what its read command
// gave: its result (its row of the comparison table), the charts' tables and
// its design point. The main record is the window's.
class Comparison {
 public:
  static constexpr std::size_t kMaxCompared = 8;

  const std::vector<CommandOutcome>& Compared() const { return compared_; }
  // What the read command of each compared record read, in the same order.
  const std::vector<std::shared_ptr<const PlotSnapshot>>& RecordsRead() const { return analysed_; }
  bool Empty() const { return compared_.empty(); }
  // How compared record i is read.
  const RecordSource& SourceOf(std::size_t i) const { return sources_.at(i); }
  // The workbench that read compared record i: its records and its boxes
  // after the read, which the agreement of records pairs day by day. Kept
  // only while a measured record is compared or is the main record
  // (settings' mainMeasured) or while the settings ask for them
  // (keepRecords); otherwise nothing, and only the results stay.
  const Workbench* ReaderOf(std::size_t i) const { return readers_.at(i).get(); }

  // Runs the read command on path with the settings (the file read as their
  // source says), as the report would on that file alone, and adds the
  // record. A measured record joining records that were kept without their
  // workbenches has them read again with the settings, to be paired with
  // it. Refused, with nothing changed, when the file is the main record's
  // or one compared already, when it cannot be analysed or eight records
  // are compared already, or when a stop is requested before the file has
  // been read (WasStopped).
  CommandOutcome Add(const std::string& path, const CompareSettings& settings,
                     const std::stop_token& stop = {});

  // After each file of a request: the files done and the request's files;
  // false stops the request where it stands.
  using Step = std::function<bool(std::size_t done, std::size_t total)>;

  // Runs the read command again on every compared record with the settings,
  // each read as when it was added (the settings' source is not used).
  // A record that can no longer be analysed leaves the comparison; the
  // messages that say why are returned in record order. A record without a
  // record in the period (or the season) stays, refused with
  // kNoRecordsInPeriod (kNoRecordsInSeason) and without figures, and has
  // them again when the settings bring its records back. A stop requested
  // leaves the record in hand and those after it as they were.
  std::vector<std::string> Reanalyse(const CompareSettings& settings, const Step& step = {},
                                     const std::stop_token& stop = {});

  void Clear() {
    compared_.clear();
    sources_.clear();
    readers_.clear();
    analysed_.clear();
  }

  // The compared records' results, in order.
  std::vector<RecordResult> Results() const;

 private:
  // Whether the records' workbenches are kept: a measured record among
  // them or as the main record, or the settings' keepRecords.
  bool KeepsReaders(const CompareSettings& settings) const;
  // Compared records kept without their workbenches, read again with the
  // settings and kept with them; a stop leaves the rest as they are.
  void ReadAgainWithReaders(const CompareSettings& settings, const std::stop_token& stop);

  std::vector<CommandOutcome> compared_;
  // Beside each compared record, how it is read and the workbench that read
  // it, when kept (shared by copies of the comparison).
  std::vector<RecordSource> sources_;
  std::vector<std::shared_ptr<const Workbench>> readers_;
  std::vector<std::shared_ptr<const PlotSnapshot>> analysed_;
};

// The error of a compared record left without records by the settings.
inline constexpr const char* kNoRecordsInPeriod = "no records in the period";
inline constexpr const char* kNoRecordsInSeason = "no records in the season";

// "PATH is the main record: it is not compared with itself."
std::string ComparedWithItselfMessage(const std::string& path);
// "PATH is compared already: it was not added again."
std::string ComparedAlreadyMessage(const std::string& path);

// "A comparison holds at most eight records besides the main record; PATH
// was not added."
std::string ComparisonFullMessage(const std::string& path);

// Whether the command was refused because a stop was requested: it says
// nothing about the file.
bool WasStopped(const CommandOutcome& outcome);

}  // namespace drainedf
