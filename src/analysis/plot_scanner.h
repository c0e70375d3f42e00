// One streaming scan of plot-file text: the entry count and the records.
//
// Entries run up to the next comma or line end (CR, LF or CR LF): the count
// is the number of those ends, plus one when text follows the last of them.
// Numbers are separated by blanks, tabs and line ends; a comma ends a number,
// and a comma where no number stands is an empty item, which reads as 0.
// A UTF-8 byte-order mark at the start of the text is no part of it.
//
// Memory grows with the records only: an entry without a record costs
// nothing, and an item costs the same whatever its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/text_number.h"

namespace drainedf {

class PlotScanner {
 public:
  explicit PlotScanner(FlowUnit unit = FlowUnit::Inches) : unit_(unit) {}

  // Feed the text in pieces of any size, then call Finish once.
  void Feed(const char* data, std::size_t size);
  // As Feed with count NUL characters (a hole of a sparse file), at a cost
  // that does not grow with count.
  void FeedZeros(std::uint64_t count);
  void Finish();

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
    std::string text;          // its first characters
  };
  const std::optional<OutOfRangeItem>& FirstOutOfRange() const { return outOfRange_; }

 private:
  void Scan(const char* data, std::size_t size);
  void Item(const char* text, std::size_t length, bool hasExponentLetter);
  void CutItem();
  void Store(FileItemValue v, std::string_view text);
  void NoteOutOfRange(std::string_view text);
  // count line ends (CR, LF or CR LF), each an entry's end.
  void LineEnds(std::int64_t count);

  FlowUnit unit_;
  // The start of the text, held back while it may be a byte-order mark.
  bool pastStart_ = false;
  std::size_t markBytes_ = 0;

  // Entry ends seen, and whether the text since the last one is non-empty.
  std::int64_t entryEnds_ = 0;
  bool textAfterLastEnd_ = false;
  bool lastWasCarriageReturn_ = false;

  // An item cut by the end of a piece, read on in the next: its number so
  // far and its first characters.
  bool inItem_ = false;
  LeadingNumberReader cutNumber_;
  std::string cutText_;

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
