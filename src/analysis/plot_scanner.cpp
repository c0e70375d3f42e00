#include "analysis/plot_scanner.h"

#include <array>
#include <algorithm>
#include <charconv>

#include "analysis/exact.h"
#include "analysis/text_number.h"

namespace drainedf {
namespace {

constexpr std::size_t kShownItemLength = 40;

// The kinds of byte; those up to kExponentLetter make up items.
enum Kind : std::uint8_t {
  kOrdinary,
  kExponentLetter,
  kBlank,
  kCarriageReturn,
  kLineFeed,
  kComma
};

constexpr std::array<std::uint8_t, 256> MakeKinds() {
  std::array<std::uint8_t, 256> k{};
  k['e'] = kExponentLetter;
  k['E'] = kExponentLetter;
  k[' '] = kBlank;
  k['\t'] = kBlank;
  k['\r'] = kCarriageReturn;
  k['\n'] = kLineFeed;
  k[','] = kComma;
  return k;
}
constexpr std::array<std::uint8_t, 256> kKinds = MakeKinds();

std::uint8_t KindOf(char c) { return kKinds[static_cast<unsigned char>(c)]; }
bool InItem(char c) { return KindOf(c) <= kExponentLetter; }

// An item of fewer characters than this and without an exponent is below
// 10^38 in magnitude, inside the single-precision range.
constexpr std::size_t kLengthThatMayOverflow = 39;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of one item: a plain decimal number goes straight through
// from_chars; anything else (a sign, trailing text, no digits, a magnitude
// beyond the range) by the full rule.
FileItemValue ItemValue(const char* text, std::size_t length) {
  const char* end = text + length;
  const char* p = text + (length > 0 && *text == '-');
  if (p < end && (IsDigit(*p) || *p == '.')) {
    float v;
    const auto r = std::from_chars(text, end, v);
    if (r.ec == std::errc() && r.ptr == end) return {v, false};
  }
  return ValueOfFileItem(std::string_view(text, length));
}

}  // namespace

void PlotScanner::Reserve(std::size_t records) {
  dates_.reserve(records);
  flows_.reserve(records);
}

std::int64_t PlotScanner::Entries() const {
  return entryEnds_ + (textAfterLastEnd_ ? 1 : 0);
}

void PlotScanner::LineEnd() {
  ++line_;
  itemsOnLine_ = 0;
}

void PlotScanner::Feed(const char* data, std::size_t size) {
  const char* p = data;
  const char* const end = data + size;
  if (p == end) return;

  // An item carried from the last piece goes on up to its delimiter.
  if (inItem_) {
    const char* q = p;
    while (q < end && InItem(*q)) ++q;
    carry_.append(p, q);
    if (q == end) {
      textAfterLastEnd_ = true;
      lastWasCarriageReturn_ = false;
      return;
    }
    inItem_ = false;
    Item(carry_.data(), carry_.size(),
         carry_.find_first_of("eE") != std::string::npos);
    p = q;
    if (KindOf(*p) == kComma) {  // the comma ends the item and the entry
      ++entryEnds_;
      textAfterLastEnd_ = false;
      lastWasCarriageReturn_ = false;
      ++p;
    }
  }

  while (p < end) {
    switch (KindOf(*p)) {
      case kBlank:
        textAfterLastEnd_ = true;
        lastWasCarriageReturn_ = false;
        ++p;
        break;
      case kCarriageReturn:
        ++entryEnds_;
        textAfterLastEnd_ = false;
        lastWasCarriageReturn_ = true;
        LineEnd();
        ++p;
        break;
      case kLineFeed:
        if (!lastWasCarriageReturn_) {
          ++entryEnds_;
          LineEnd();
        }
        textAfterLastEnd_ = false;
        lastWasCarriageReturn_ = false;
        ++p;
        break;
      case kComma:  // no item stands here: an empty one
        itemLine_ = line_;
        ++itemsOnLine_;
        Item(p, 0, false);
        ++entryEnds_;
        textAfterLastEnd_ = false;
        lastWasCarriageReturn_ = false;
        ++p;
        break;
      default: {
        const char* start = p;
        bool exponent = false;
        for (; p < end; ++p) {
          const std::uint8_t k = KindOf(*p);
          if (k > kExponentLetter) break;
          exponent |= k == kExponentLetter;
        }
        itemLine_ = line_;
        ++itemsOnLine_;
        textAfterLastEnd_ = true;
        lastWasCarriageReturn_ = false;
        if (p == end) {
          inItem_ = true;
          carry_.assign(start, p);
          return;
        }
        Item(start, static_cast<std::size_t>(p - start), exponent);
        if (KindOf(*p) == kComma) {
          ++entryEnds_;
          textAfterLastEnd_ = false;
          ++p;
        }
      }
    }
  }
}

void PlotScanner::Finish() {
  if (inItem_) {
    inItem_ = false;
    Item(carry_.data(), carry_.size(), carry_.find_first_of("eE") != std::string::npos);
  }
}

void PlotScanner::Item(const char* text, std::size_t length, bool hasExponentLetter) {
  // Only the date (position 1) and the flow (position 5) are kept; the other
  // items are converted only where they might lie beyond the range.
  const bool kept = filled_ == 0 || filled_ == 4;
  FileItemValue v;
  if (kept || hasExponentLetter || length >= kLengthThatMayOverflow) v = ItemValue(text, length);
  if (v.outOfRange && !outOfRange_) {
    outOfRange_ = OutOfRangeItem{numbers_, itemLine_, itemsOnLine_,
                                 std::string(text, std::min(length, kShownItemLength))};
  }
  ++numbers_;
  record_[filled_++] = v.value;
  if (filled_ == 8) {
    dates_.push_back(record_[0]);
    flows_.push_back(FlowOfCentimetres(record_[4], unit_));
    filled_ = 0;
  }
}

}  // namespace drainedf
