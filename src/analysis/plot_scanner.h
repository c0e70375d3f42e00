// One streaming scan of plot-file text: the entry count and the records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drainedf {

class PlotScanner {
 public:
  // Feed the text in pieces of any size, then call Finish once.
  void Feed(const char* data, std::size_t size);
  void Finish();

  std::int64_t Entries() const { return entries_; }
  std::int64_t NumbersRead() const { return numbers_; }
  // Complete records in file order: date and flow in inches.
  std::vector<float>& Dates() { return dates_; }
  std::vector<float>& FlowsInInches() { return flows_; }

  // The first item whose magnitude is beyond the single-precision range.
  struct OutOfRangeItem {
    std::int64_t ordinal = 0;  // number of items before it in the file
    std::int64_t line = 0;
    std::int64_t item = 0;
    std::string text;
  };
  const std::optional<OutOfRangeItem>& FirstOutOfRange() const {
    return outOfRange_;
  }

 private:
  void CountEntryByte(char c);
  void ReadNumberByte(char c);
  void StartItem();
  void EndItem();

  // Entry counting: an entry starts at any byte left after the last one and
  // runs up to the next comma or line end (CR, LF or CR LF).
  enum class EntryState { Between, InEntry, AfterCarriageReturn };
  EntryState entryState_ = EntryState::Between;
  std::int64_t entries_ = 0;

  // Numbers: blanks, tabs and line ends separate items; a comma ends one.
  bool inItem_ = false;
  std::string item_;
  std::int64_t line_ = 1;
  bool lastWasCarriageReturn_ = false;
  std::int64_t itemsOnLine_ = 0;
  std::int64_t itemLine_ = 1;
  std::int64_t itemIndex_ = 0;
  std::int64_t numbers_ = 0;
  float record_[8] = {};
  int filled_ = 0;
  std::vector<float> dates_;
  std::vector<float> flows_;
  std::optional<OutOfRangeItem> outOfRange_;
};

}  // namespace drainedf
