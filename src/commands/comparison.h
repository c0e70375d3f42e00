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
#include "commands/form_text.h"
#include "commands/record_result.h"
#include "commands/workbench.h"

namespace drainedf {

// What every compared record takes from the main record's last command: the
// lookup mode, the typed probability or flow, and the period and unit.
struct CompareSettings {
  LookupMode lookup = LookupMode::ValueGivenPOE;
  std::string txtPOE = "10";
  std::string txtProb;
  AnalysisOptions options;
  // Whether each record's workbench is kept with its result (for what is
  // formed from its records later, as the intervals); otherwise only its
  // result is, and its records go.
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
  bool Empty() const { return compared_.empty(); }

  // Runs the read command on path with the settings, as the report would on
  // that file alone, and adds the record. Refused, with nothing changed, when
  // the file cannot be analysed or eight records are compared already, or
  // when a stop is requested before the file has been read (WasStopped).
  CommandOutcome Add(const std::string& path, const CompareSettings& settings,
                     const std::stop_token& stop = {});

  // After each file of a request: the files done and the request's files;
  // false stops the request where it stands.
  using Step = std::function<bool(std::size_t done, std::size_t total)>;

  // Runs the read command again on every compared record with the settings.
  // A record that can no longer be analysed leaves the comparison; the
  // messages that say why are returned in record order. A stop requested
  // leaves the record in hand and those after it as they were.
  std::vector<std::string> Reanalyse(const CompareSettings& settings, const Step& step = {},
                                     const std::stop_token& stop = {});

  void Clear() {
    compared_.clear();
    benches_.clear();
  }

  // The workbench of compared record i as its read command left it, when
  // its settings kept it (none otherwise): what is formed from its records
  // besides (the intervals) starts from it.
  std::shared_ptr<const Workbench> Bench(std::size_t i) const { return benches_.at(i); }

  // The compared records' results, in order.
  std::vector<RecordResult> Results() const;

 private:
  std::vector<CommandOutcome> compared_;
  std::vector<std::shared_ptr<const Workbench>> benches_;  // one per compared record
};

// "A comparison holds at most eight records besides the main record; PATH
// was not added."
std::string ComparisonFullMessage(const std::string& path);

// Whether the command was refused because a stop was requested: it says
// nothing about the file.
bool WasStopped(const CommandOutcome& outcome);

}  // namespace drainedf
