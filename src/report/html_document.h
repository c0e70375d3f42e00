// The design report as data: what the HTML document shows of each record.
// The report fills it from the commands' results; a feature that adds
// figures fills its own slots (an empty slot shows nothing):
//
// - figures as text: a LineBlock in RecordReport::blocks, the same lines,
//   in the same words, that the text report prints (intervals, events, a
//   measured record, the agreement with a measured one);
// - its options: ResultLines in RecordReport::options (the interval's
//   confidence, replicates and seed, the events' durations, ...);
// - its charts: the band and the whiskers, the return-period tables;
// - its part of the method: the flags of MethodParts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "commands/result_lines.h"
#include "tables/design_point.h"
#include "tables/exceedance_table.h"
#include "tables/interval_marks.h"
#include "tables/monthly_table.h"
#include "tables/return_period_table.h"

namespace drainedf {

// Labelled lines under a heading: figures that the report's text form
// prints as lines of their own.
struct LineBlock {
  std::string title;
  std::vector<ResultLine> lines;
};

// One record: what was analysed, how, and what came out.
struct RecordReport {
  std::string path;   // as given: bytes, shown as data
  std::string error;  // not empty: the file was refused, and why (nothing else is shown)

  // The inputs.
  std::optional<std::uint64_t> sizeBytes;
  std::string sha256;               // 64 lower-case hex digits of the bytes analysed
  std::string sha256Missing;        // why there is none, where sha256 is empty
  std::string firstRecord;          // the date of the first record analysed, as text
  std::string lastRecord;           // and of the last
  std::vector<ResultLine> options;  // period, season, unit, lookup, intervals, events

  // The figures, as the text report prints them.
  std::vector<ResultLine> statistics;  // the five statistics
  std::vector<ResultLine> design;      // the P.O.E. and the annual design flow
  std::vector<ResultLine> monthly;     // January to December
  std::vector<std::string> notes;
  std::vector<LineBlock> blocks;  // further figures

  // The charts' data.
  std::optional<ExceedanceTable> exceedance;
  std::optional<DesignPoint> designPoint;
  std::optional<MonthlyTable> monthlyTable;
  std::vector<BandPoint> band;                   // empty: none
  std::optional<MonthlyWhiskers> whiskers;       // none: none
  std::vector<ReturnPeriodTable> returnPeriods;  // one per duration

  // What the method section has to describe for this record.
  bool intervals = false;  // intervals by the bootstrap
  bool measured = false;   // a measured record
  bool agreement = false;  // its agreement with a measured record

  bool Refused() const { return !error.empty(); }
};

// Which parts of the method the document describes besides the plain
// analysis: those whose figures it holds.
struct MethodParts {
  bool intervals = false;  // the bootstrap over years
  bool events = false;     // n-day annual maxima, plotting positions, fits
  bool measured = false;   // a measured record's days
  bool agreement = false;  // NSE, KGE and PBIAS against a measured record
};

struct HtmlDocument {
  std::string version;  // DrainEDF's
  std::string runDate;  // when the report was made, as text
  FlowUnit unit = FlowUnit::Inches;
  MethodParts method;
  std::vector<RecordReport> records;  // in the order given; several get a comparison first
};

// The figures of the boxes after a command, split as the report shows them.
void SetFigures(RecordReport& record, const FormText& text, const AnalysisOptions& options);

}  // namespace drainedf
