#include "analysis/plot_scanner.h"

#include "analysis/exact.h"
#include "analysis/text_number.h"

namespace drainedf {
namespace {
constexpr std::size_t kShownItemLength = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

void PlotScanner::Feed(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const char c = data[i];
    CountEntryByte(c);
    ReadNumberByte(c);
    // Line numbers for messages: CR, LF and CR LF each end one line.
    if (c == '\r' || (c == '\n' && !lastWasCarriageReturn_)) {
      ++line_;
      itemsOnLine_ = 0;
    }
    lastWasCarriageReturn_ = c == '\r';
  }
}

void PlotScanner::Finish() {
  if (inItem_) EndItem();
}

void PlotScanner::CountEntryByte(char c) {
  if (entryState_ == EntryState::AfterCarriageReturn) {
    entryState_ = EntryState::Between;
    if (c == '\n') return;  // the LF of a CR LF
  }
  if (entryState_ == EntryState::Between) {
    ++entries_;
    entryState_ = EntryState::InEntry;
  }
  if (c == ',' || c == '\n') {
    entryState_ = EntryState::Between;
  } else if (c == '\r') {
    entryState_ = EntryState::AfterCarriageReturn;
  }
}

void PlotScanner::ReadNumberByte(char c) {
  if (inItem_) {
    if (IsBlank(c) || IsLineEnd(c) || c == ',') {
      EndItem();
    } else {
      item_ += c;
    }
    return;
  }
  if (IsBlank(c) || IsLineEnd(c)) return;
  StartItem();
  if (c == ',') {
    EndItem();  // an empty item, which reads as 0
  } else {
    item_ += c;
  }
}

void PlotScanner::StartItem() {
  inItem_ = true;
  item_.clear();
  itemLine_ = line_;
  itemIndex_ = ++itemsOnLine_;
}

void PlotScanner::EndItem() {
  inItem_ = false;
  const FileItemValue v = ValueOfFileItem(item_);
  if (v.outOfRange && !outOfRange_) {
    outOfRange_ = OutOfRangeItem{numbers_, itemLine_, itemIndex_,
                                 item_.substr(0, kShownItemLength)};
  }
  ++numbers_;
  record_[filled_++] = v.value;
  if (filled_ == 8) {
    dates_.push_back(record_[0]);
    flows_.push_back(CentimetresToInches(record_[4]));
    filled_ = 0;
  }
}

}  // namespace drainedf
