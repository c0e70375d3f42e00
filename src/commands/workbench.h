// The window's commands over the analysis state and the box texts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/analysis_state.h"
#include "analysis/plot_file.h"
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
};

class Workbench {
 public:
  AnalysisState& State() { return state_; }
  const AnalysisState& State() const { return state_; }
  FormText& Text() { return text_; }
  const FormText& Text() const { return text_; }
  // The period and unit that the commands analyse; the whole record in
  // inches by default.
  AnalysisOptions& Options() { return options_; }
  const AnalysisOptions& Options() const { return options_; }
  // How the commands share their work among threads; the results are the
  // same whatever it says.
  WorkSharing& Sharing() { return sharing_; }
  const WorkSharing& Sharing() const { return sharing_; }
  // The years of the first and last records of the file last read, whatever
  // the period; open before any read.
  const Period& RecordYears() const { return recordYears_; }

  // Whether a file has been read: from the first read command that ran on,
  // the recalculate button shows, "Update" recalculates and the exceedance
  // chart is drawn from the file. Its path is State().DataFile, the caption
  // of fraFile1.
  bool FileRead() const { return !state_.DataFile.empty(); }

  // The message that refuses a probability outside 0 to 100 percent while
  // "Calculate Value Given P.O.E." is selected; the window asks this before
  // it opens the file-open dialog.
  std::optional<std::string> CheckProbability() const;

  // The read command from the chosen path on: count, statistics, sample and
  // lookup, monthly design flows, both charts.
  CommandOutcome Read(const std::string& path);

  // The lookup again on the sample held, then the monthly design flows and
  // both charts; nothing before a file has been read. The file is read
  // afresh unless it is the one last read and still unchanged on disk.
  CommandOutcome Recalculate();

  // The exceedance chart, counted and read afresh from DataFile (the
  // "EDF Plot" panel); nothing before a file has been read. While the
  // file is the one last read and unchanged on disk (the same device,
  // inode, size and time of its last change), the chart comes from what was
  // read, without reading it again.
  CommandOutcome PlotPOE();

  // The monthly chart's table from the boxes as they stand.
  MonthlyTable PlotMonthlyFlows() const;

 private:
  // Runs command on a copy of this workbench, which replaces it unless the
  // command is refused; path names the file in the message for a command
  // that runs out of memory.
  template <typename Command>
  CommandOutcome Atomically(const std::string& path, Command command);
  CommandOutcome ReadCommand(const std::string& path);
  CommandOutcome RecalculateCommand();
  CommandOutcome CurveCommand();

  // DataFile as last read, when it was read with the options asked now, it
  // is unchanged on disk since, and it holds the records that a load asking
  // for minRecords keeps; else nothing.
  std::shared_ptr<const PlotSnapshot> UnchangedFile(std::int64_t minRecords) const;
  // Loads DataFile for a command, or takes it unchanged from the last read.
  std::shared_ptr<const PlotSnapshot> FileForCommand(std::int64_t minRecords, CommandOutcome& out);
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
  // The chart of the file that the last command read: from the flow sample
  // when that was built from it.
  ExceedanceTable CurveOfLastFile(const PlotSnapshot& file);

  AnalysisState state_;
  FormText text_;
  AnalysisOptions options_;
  WorkSharing sharing_;
  Period recordYears_;

  // What the last command read of DataFile, the options it read it with,
  // the records it asked for, and whether the flow sample held was built
  // from it. Copies of the workbench share it.
  struct LastFile {
    AnalysisOptions options;
    std::shared_ptr<const PlotSnapshot> snapshot;
    std::int64_t minRecords = 0;
    bool sampleBuiltFromIt = false;
  };
  LastFile lastFile_;
};

inline constexpr const char* kProbabilityRangeMessage =
    "Enter a probability of exceedance from 0 to 100 percent.";
inline constexpr const char* kNoFlowDayNote = "The file holds no day with drain flow.";
// "The file holds N complete records for M entries; ..."
std::string FewerRecordsNote(std::int64_t records, std::int64_t entries);

}  // namespace drainedf
