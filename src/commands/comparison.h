// Several records side by side: the main record of the window and up to
// eight compared records, each analysed by a workbench of its own with the
// lookup of the main record's last command.
#pragma once

#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "commands/form_text.h"
#include "commands/workbench.h"

namespace drainedf {

// What every compared record takes from the main record's last command: the
// lookup mode, the typed probability or flow, and the period and unit.
struct CompareSettings {
  LookupMode lookup = LookupMode::ValueGivenPOE;
  std::string txtPOE = "10";
  std::string txtProb;
  AnalysisOptions options;
  bool operator==(const CompareSettings&) const = default;
};

// The settings of a command that ran: its box texts after it, and its options.
CompareSettings SettingsOf(const FormText& lastRun, const AnalysisOptions& options);

// A record as the comparison table shows it: the box texts after its last
// command, the notes of that command and the options it analysed with. The
// file is the caption fraFile1.
struct ComparisonRow {
  FormText text;
  std::vector<std::string> notes;
  AnalysisOptions options;
  bool operator==(const ComparisonRow&) const = default;
};

// A compared record: its own workbench after the read command, and what that
// command gave (notes, the charts' tables, the design point). The workbench
// keeps its results, not the file's records: a large record costs the
// memory of its sample only.
struct ComparedRecord {
  Workbench bench;
  CommandOutcome outcome;

  const std::string& Path() const { return bench.State().DataFile; }
  ComparisonRow Row() const { return {bench.Text(), outcome.notes, bench.Options()}; }
};

class Comparison {
 public:
  static constexpr std::size_t kMaxCompared = 8;

  // The main record's row, as its last command left it.
  void SetMain(ComparisonRow main) { main_ = std::move(main); }
  const ComparisonRow& Main() const { return main_; }

  const std::vector<ComparedRecord>& Compared() const { return compared_; }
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

  void Clear() { compared_.clear(); }

  // The main record's row, then each compared record's.
  std::vector<ComparisonRow> Rows() const;

 private:
  ComparisonRow main_;
  std::vector<ComparedRecord> compared_;
};

// "A comparison holds at most eight records besides the main record; PATH
// was not added."
std::string ComparisonFullMessage(const std::string& path);

// Whether the command was refused because a stop was requested: it says
// nothing about the file.
bool WasStopped(const CommandOutcome& outcome);

}  // namespace drainedf
