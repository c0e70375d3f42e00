// One pass over the text of a measured record, fed in pieces: the header,
// the first rows (which tell the columns when they are to be found), then
// every row into days. The first problem stops the pass; memory holds the
// days, not the rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/measured_columns.h"
#include "analysis/measured_days.h"
#include "analysis/measured_fields.h"
#include "analysis/measured_format.h"
#include "analysis/measured_lines.h"
#include "analysis/measured_problem.h"
#include "analysis/measured_values.h"

namespace drainedf {

// The first rows that tell the columns.
inline constexpr std::size_t kRowsThatTellColumns = 20;

class MeasuredReader {
 public:
  explicit MeasuredReader(MeasuredFormat format);

  // False once the pass has stopped at a problem: nothing more is needed.
  bool Feed(const char* data, std::size_t size);
  void Finish();

  const std::optional<MeasuredProblem>& Problem() const { return problem_; }
  // After Finish without a problem.
  const DayAggregation& Days() const { return days_; }
  const MeasuredColumns& Columns() const { return columns_; }
  const HeadOfFile& Head() const { return head_; }
  char DelimiterUsed() const { return fields_.Delimiter(); }
  // Whether any row held a time of day.
  bool AnyTime() const { return anyTime_; }
  // Whether a header line has been read (a file of blank lines has none).
  bool HasHeader() const { return stage_ != Stage::Header; }
  // Whether the first rows have been read and the columns are usable.
  bool ColumnsKnown() const { return stage_ == Stage::Rows; }
  // What the first rows told of the columns and the unit, usable or not.
  const ColumnsResult& Resolved() const { return resolved_; }

 private:
  enum class Stage { Header, Head, Rows };

  bool Line(std::string_view line, std::int64_t number);
  void Header(std::string_view line, std::int64_t number);
  bool ResolveAndReadHead();
  bool Row(const std::vector<std::string_view>& fields, std::int64_t number);
  bool Stop(MeasuredProblem problem);
  void StopAtLines();

  MeasuredFormat format_;
  Stage stage_ = Stage::Header;
  LineSplitter lines_;
  FieldSplitter fields_;
  std::optional<FlowCellReader> cells_;
  HeadOfFile head_;
  ColumnsResult resolved_;
  MeasuredColumns columns_;
  DayAggregation days_;
  std::optional<TimeStamp> previous_;
  std::int64_t previousLine_ = 0;
  bool anyTime_ = false;
  std::optional<MeasuredProblem> problem_;
};

}  // namespace drainedf
