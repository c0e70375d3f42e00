// One streaming scan of plot-file text: the entry count and the records.
//
// Entries run up to the next comma or line end (CR, LF or CR LF): the count
// is the number of those ends, plus one when text follows the last of them.
// Numbers are separated by blanks, tabs and line ends; a comma ends a number,
// and a comma where no number stands is an empty item, which reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"

namespace drainedf {

class PlotScanner {
 public:
  explicit PlotScanner(FlowUnit unit = FlowUnit::Inches) : unit_(unit) {}

  // Feed the text in pieces of any size, then call Finish once.
  void Feed(const char* data, std::size_t size);
  void Finish();
  // Room for this many records, when the caller can tell.
  void Reserve(std::size_t records);

  std::int64_t Entries() const;
  std::int64_t NumbersRead() const { return numbers_; }
  // Complete records in file order: date and flow in the scanner's unit.
  std::vector<float>& Dates() { return dates_; }
  std::vector<float>& FlowsInInches() { return flows_; }

  // The first item whose magnitude is beyond the single-precision range.
  struct OutOfRangeItem {
    std::int64_t ordinal = 0;  // number of items before it in the file
    std::int64_t line = 0;
    std::int64_t item = 0;
    std::string text;
  };
  const std::optional<OutOfRangeItem>& FirstOutOfRange() const { return outOfRange_; }

 private:
  void Item(const char* text, std::size_t length, bool hasExponentLetter);
  void LineEnd();

  // Entry ends seen, and whether the text since the last one is non-empty.
  FlowUnit unit_;
  std::int64_t entryEnds_ = 0;
  bool textAfterLastEnd_ = false;
  bool lastWasCarriageReturn_ = false;

  // An item cut by the end of a piece, carried into the next.
  std::string carry_;
  bool inItem_ = false;

  std::int64_t line_ = 1;
  std::int64_t itemsOnLine_ = 0;
  std::int64_t itemLine_ = 1;
  std::int64_t numbers_ = 0;
  float record_[8] = {};
  int filled_ = 0;
  std::vector<float> dates_;
  std::vector<float> flows_;
  std::optional<OutOfRangeItem> outOfRange_;
};

}  // namespace drainedf
