// The window's commands over the analysis state and the box texts.
#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/analysis_state.h"
#include "analysis/events.h"
#include "analysis/plot_file.h"
#include "analysis/record_source.h"
#include "analysis/statistics.h"
#include "commands/form_text.h"
#include "commands/record_result.h"
#include "tables/design_point.h"
#include "tables/exceedance_table.h"
#include "tables/monthly_table.h"

namespace drainedf {

// What a command did. Refused means that nothing changed and the message
// says why (a command that runs out of memory is refused too).
struct CommandOutcome {
  enum class Status {
    NothingToDo,  // nothing has been read yet, or nothing was asked
    Done,         // the command ran and wrote its results
    Refused,      // nothing changed; message says why
  };
  Status status = Status::NothingToDo;
  std::string message;  // Refused: the words shown to the user
  // Refused for the file: why it could not be analysed.
  std::optional<PlotFileError::Kind> fileError;

  bool Ran() const { return status == Status::Done; }
  bool IsRefused() const { return status == Status::Refused; }
  std::optional<std::string> Refusal() const {
    return IsRefused() ? std::optional<std::string>(message) : std::nullopt;
  }
  void Refuse(std::string why) {
    status = Status::Refused;
    message = std::move(why);
  }
  // The one way a file that cannot be analysed refuses a command.
  void Refuse(const PlotFileError& error) {
    Refuse(error.Message());
    fileError = error.kind;
  }

  // The read and recalculate commands: the record's figures, notes and
  // options after them (the notes alone, in the making, until they end).
  RecordResult result;
  std::optional<ExceedanceTable> exceedance;  // when the exceedance chart is drawn
  std::optional<MonthlyTable> monthly;        // when the monthly chart is drawn
  // The read and recalculate commands: the point their lookup used, the
  // numbers in txtProb and txtPOE after it.
  std::optional<DesignPoint> designPoint;
  // A compared record's read command: its events with the default options.
  std::optional<EventsResult> events;
};

class Workbench {
 public:
  AnalysisState& State() { return state_; }
  const AnalysisState& State() const { return state_; }
  FormText& Text() { return text_; }
  const FormText& Text() const { return text_; }
  // The period, season, unit and water year that the commands analyse; the
  // whole record, the whole year, inches and calendar years by default. A
  // season analyses what a file holding only the period's records of the
  // season's months gives, but for the fifth statistic, the season's flow
  // per year of the period ("Mean Seasonal Flow"), and the months outside
  // the season, which have no design flow.
  AnalysisOptions& Options() { return options_; }
  const AnalysisOptions& Options() const { return options_; }
  // Which reader a file goes to, and how a measured record is read; by its
  // name by default (a .csv or .tsv file is a measured record).
  RecordSource& Source() { return source_; }
  const RecordSource& Source() const { return source_; }
  // How the commands share their work among threads; the results are the
  // same whatever it says.
  WorkSharing& Sharing() { return sharing_; }
  const WorkSharing& Sharing() const { return sharing_; }
  // A stop requested through this token ends a command that reads at the
  // next piece of the file: it is refused (Stopped) and nothing changes.
  void StopWhen(std::stop_token stop) { stop_ = std::move(stop); }
  // The years of the first and last records of the file last read, whatever
  // the period; open before any read.
  const Period& RecordYears() const { return recordYears_; }

  // What the last command read: the records analysed and the file's
  // identity; nothing before a read.
  std::shared_ptr<const PlotSnapshot> RecordsRead() const { return lastFile_.snapshot; }

  // Whether a file has been read: from the first read command that ran on,
  // the recalculate button shows, "Update" recalculates and the exceedance
  // chart is drawn from the file. Its path is State().DataFile, the caption
  // of fraFile1.
  bool FileRead() const { return !state_.DataFile.empty(); }
  // What the last command read (the records of the file last read, as the
  // commands analysed them); none before a read.
  std::shared_ptr<const PlotSnapshot> LastRecord() const { return lastFile_.snapshot; }

  // The message that refuses a probability outside 0 to 100 percent while
  // "Calculate Value Given P.O.E." is selected; the window asks this before
  // it opens the file-open dialog.
  std::optional<std::string> CheckProbability() const;

  // The read command from the chosen path on: count, statistics, sample and
  // lookup, monthly design flows, both charts.
  CommandOutcome Read(const std::string& path);

  // Which tables a command builds besides its figures: those of both charts,
  // or none (the boxes are the same either way).
  enum class Charts { Build, Skip };

  // The read command on records already in memory, as a load with Options()
  // gives them (cut to the period, all months), named `name` as a file
  // would be: the same figures as the read command gives for a file holding
  // those records (the season cut from them as from the file's).
  CommandOutcome ReadRecords(const std::string& name, std::shared_ptr<const PlotSnapshot> file,
                             Charts charts = Charts::Build);

  // The records that the figures held come from: what the last read
  // analysed (cut to the period), while the options are those it was read
  // with; else nothing.
  std::shared_ptr<const PlotSnapshot> Records() const;

  // The text that the lookup writes into txtProb when typedPOE is typed into
  // txtPOE, on the flow sample held.
  std::string DesignFlowText(const std::string& typedPOE) const;
  // The number that text shows: the flow at that POE with its display
  // rounding (DoubleToText of it is the text).
  double DesignFlowShown(const std::string& typedPOE) const;

  // The lookup again on the sample held, then the monthly design flows and
  // both charts, over what the last read command read while the file is
  // unchanged on disk since (the same device, inode, size and times of its
  // last changes); nothing before a file has been read. On a file that has
  // changed or gone, or with other options, the read command runs on it
  // again instead, so that every figure comes from one reading; a change
  // is noted (kFileChangedNote).
  CommandOutcome Recalculate();

  // The exceedance chart of what the last read command read (the "EDF
  // Plot" panel), whatever has become of the file since; nothing before a
  // file has been read. With other options than that command's, the file
  // is read afresh for them.
  CommandOutcome PlotPOE();

  // The monthly chart's table from the boxes as they stand; the months
  // outside the season of the command that wrote them have no bar.
  MonthlyTable PlotMonthlyFlows() const;

  // The events of the records that the last command read (the period's,
  // all months), with that command's season and water year; nothing before
  // a file has been read.
  std::optional<EventsResult> Events(const EventOptions& events = {}) const;

 private:
  // Runs command on a copy of this workbench, which replaces it unless the
  // command is refused; path names the file in the message for a command
  // that runs out of memory.
  template <typename Command>
  CommandOutcome Atomically(const std::string& path, Command command);
  CommandOutcome ReadCommand(const std::string& path);
  // The read command's analysis of the records read for it at path, with
  // the period applied (as LoadPlotSnapshot gives them, or records in
  // memory built like them): the season's cut, then count, statistics,
  // sample and lookup, monthly design flows and, unless skipped, both
  // charts.
  CommandOutcome AnalyseRecords(const std::string& path,
                                std::shared_ptr<const PlotSnapshot> records, Charts charts);
  // The records of the season (the same records for the whole year); when
  // the season holds none the outcome is refused and nothing is returned.
  std::shared_ptr<const PlotSnapshot> InSeason(const std::string& path,
                                               const std::shared_ptr<const PlotSnapshot>& records,
                                               CommandOutcome& out) const;
  CommandOutcome RecalculateCommand();
  CommandOutcome CurveCommand();

  // Whether the last read was with the options and the source asked now.
  bool ReadAsAskedNow() const;
  // The records of the season that the last read command analysed, while
  // they were read as asked now and DataFile is unchanged on disk since;
  // else nothing.
  std::shared_ptr<const PlotSnapshot> UnchangedFile() const;
  struct LastFile;
  // Whether the records of DataFile read now, as asked now, are not those
  // read before: its identity differs, or where that reading could not tell
  // its identity, the records do. Other options are no change of the file.
  bool ChangedSince(const LastFile& before, const PlotSnapshot& now) const;
  // The result of a command that ran: the record as it stands after it.
  void Conclude(CommandOutcome& out) const;
  // The threads that the commands may use: 0 for the usable cores.
  unsigned Threads() const;

  std::int32_t CountLines(const PlotSnapshot& file);
  // firstPass: the summary statistics of the file; flowSample: the sample
  // of the second pass, built from the same file.
  void NonParametric(std::int32_t Ik, const SummaryStatistics& firstPass, RankedSample flowSample,
                     std::vector<std::string>& notes);
  void Lookup();
  DesignPoint LookedUp() const;
  void MonthlyFlows(const PlotSnapshot& file, std::int32_t Ik);
  ExceedanceTable CurveOf(const PlotSnapshot& file);
  // The same for the file whose flow sample was built from it: the working
  // sample is that sample with the last counted record added.
  ExceedanceTable CurveOfSample(const PlotSnapshot& file, const RankedSample& flowSample);

  AnalysisState state_;
  FormText text_;
  AnalysisOptions options_;
  RecordSource source_;
  WorkSharing sharing_;
  std::stop_token stop_;
  Period recordYears_;

  // The season whose months the monthly boxes hold design flows of.
  Season monthsSeason_;

  // What the last read command read of DataFile and the options and the
  // source it read it with; the flow sample held is built from it. Copies
  // of the workbench share it.
  struct LastFile {
    AnalysisOptions options;
    RecordSource source;
    std::shared_ptr<const PlotSnapshot> snapshot;  // the period's records
    std::shared_ptr<const PlotSnapshot> analysed;  // those of the season
  };
  LastFile lastFile_;
};

inline constexpr const char* kProbabilityRangeMessage =
    "Enter a probability of exceedance from 0 to 100 percent.";
inline constexpr const char* kNoFlowDayNote = "The file holds no day with drain flow.";
inline constexpr const char* kFileChangedNote =
    "The file has changed since it was read: it was read again.";
// The fraction that a box holding percent stands for, in single precision.
float FractionOfPercentText(const std::string& text);
// The flow put in place of a typed flow of 0: 0.125 in/day, or the same flow
// in millimetres.
float DefaultLookupFlow(FlowUnit unit);
// "The file holds N complete records for M entries; ..."
std::string FewerRecordsNote(std::int64_t records, std::int64_t entries);
// The note of a P.O.E. of 0 % (zero) or 100 %.
std::string PoeAtTheEndNote(bool zero);

}  // namespace drainedf
