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

#include <array>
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

  // A scanner for a part of a file that starts at the start of a line after
  // the file's first: no byte-order mark is looked for, and startPhase
  // numbers (those before the part in the file, modulo 8) already stand in
  // the record that the part goes on with. That record, when the part
  // completes it, is kept apart (HeadRecord), as its first numbers are not
  // in the part.
  static PlotScanner AtLineStart(FlowUnit unit, int startPhase);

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
    std::string text;  // its first characters
  };
  const std::optional<OutOfRangeItem>& FirstOutOfRange() const { return outOfRange_; }

  // Items that do not start with a number (read as 0; an empty item is not
  // one of them): how many, and the first.
  struct TextItem {
    std::int64_t line = 0;
    std::string text;  // its first characters
  };
  std::int64_t NotNumbers() const { return notNumbers_; }
  const std::optional<TextItem>& FirstNotNumber() const { return firstNotNumber_; }

  // What the text of a part tells the parts after it: its entry ends and
  // line ends, whether text follows its last entry end, and the record it
  // leaves unfinished (positions 0 to Filled() - 1 of PartialRecord()).
  std::int64_t EntryEnds() const { return entryEnds_; }
  std::int64_t LinesEnded() const { return line_ - 1; }
  bool TextAfterLastEnd() const { return textAfterLastEnd_; }
  const float* PartialRecord() const { return record_; }
  int Filled() const { return filled_; }
  // The record begun before the part, when the part completes it: its
  // positions from the start phase on (the others are not the record's).
  const std::optional<std::array<float, 8>>& HeadRecord() const { return head_; }
  FlowUnit Unit() const { return unit_; }

 private:
  void Scan(const char* data, std::size_t size);
  void Item(const char* text, std::size_t length, bool hasExponentLetter);
  void CutItem();
  void Store(FileItemValue v, std::string_view text);
  void NoteOutOfRange(std::string_view text);
  void NoteNotNumber(std::string_view text);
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
  // The record begun before the text is still to be completed.
  bool headPending_ = false;
  std::optional<std::array<float, 8>> head_;
  std::vector<float> dates_;
  std::vector<float> flows_;
  std::optional<OutOfRangeItem> outOfRange_;
  std::int64_t notNumbers_ = 0;
  std::optional<TextItem> firstNotNumber_;
};

}  // namespace drainedf
