#include "analysis/plot_scanner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "analysis/exact.h"
#include "analysis/text_number.h"

namespace drainedf {
namespace {

constexpr std::size_t kShownItemLength = 40;

// The UTF-8 byte-order mark that some editors write at the start of a file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The kinds of byte; those up to kExponentLetter make up items.
enum Kind : std::uint8_t { kOrdinary, kExponentLetter, kBlank, kCarriageReturn, kLineFeed, kComma };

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

// The end of the run of whole repeats of `unit` (one or two bytes) from p
// on, eight bytes at a time where it can.
const char* EndOfRun(const char* p, const char* end, std::string_view unit) {
  char repeats[8];
  for (std::size_t i = 0; i < sizeof repeats; ++i) repeats[i] = unit[i % unit.size()];
  std::uint64_t word;
  std::memcpy(&word, repeats, sizeof word);
  for (std::uint64_t got; end - p >= 8; p += 8) {
    std::memcpy(&got, p, sizeof got);
    if (got != word) break;
  }
  while (static_cast<std::size_t>(end - p) >= unit.size()
         && std::memcmp(p, unit.data(), unit.size()) == 0)
    p += unit.size();
  return p;
}

// Items up to this length that are plain numbers go through from_chars.
constexpr std::size_t kPlainNumberLength = 64;

// The value of one item: a short plain decimal number goes straight through
// from_chars; anything else (a sign, trailing text, no digits, a magnitude
// beyond the range, a long text) by the full rule.
FileItemValue ItemValue(const char* text, std::size_t length) {
  const char* end = text + length;
  const char* p = text + (length > 0 && *text == '-');
  if (length <= kPlainNumberLength && p < end && (IsDigit(*p) || *p == '.')) {
    float v;
    const auto r = std::from_chars(text, end, v);
    if (r.ec == std::errc() && r.ptr == end) return {v, false};
  }
  return ValueOfFileItem(std::string_view(text, length));
}

// Whether a non-empty item starts with a number: a sign, then a digit or a
// point and a digit.
bool StartsWithNumber(const char* text, std::size_t length) {
  const char* end = text + length;
  const char* p = text + (*text == '-' || *text == '+');
  if (p < end && *p == '.') ++p;
  return p < end && IsDigit(*p);
}

}  // namespace

PlotScanner PlotScanner::AtLineStart(FlowUnit unit, int startPhase) {
  PlotScanner s(unit);
  s.pastStart_ = true;
  s.filled_ = startPhase;
  s.headPending_ = startPhase > 0;
  return s;
}

std::int64_t PlotScanner::Entries() const { return entryEnds_ + (textAfterLastEnd_ ? 1 : 0); }

void PlotScanner::LineEnds(std::int64_t count) {
  entryEnds_ += count;
  textAfterLastEnd_ = false;
  line_ += count;
  itemsOnLine_ = 0;
}

void PlotScanner::Feed(const char* data, std::size_t size) {
  if (!pastStart_) {
    while (size > 0 && markBytes_ < kByteOrderMark.size() && *data == kByteOrderMark[markBytes_]) {
      ++markBytes_;
      ++data;
      --size;
    }
    if (size == 0 && markBytes_ < kByteOrderMark.size()) return;  // may still be one
    pastStart_ = true;
    // Only the start of a mark: it is text after all.
    if (markBytes_ < kByteOrderMark.size()) Scan(kByteOrderMark.data(), markBytes_);
  }
  Scan(data, size);
}

void PlotScanner::FeedZeros(std::uint64_t count) {
  // A NUL is an ordinary character of an item. The first ones start the
  // item or go on with it, end its number and fill the characters kept of
  // it; past them, more of them change nothing.
  static constexpr char kZeros[kShownItemLength + 1] = {};
  Feed(kZeros, static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof kZeros)));
}

void PlotScanner::Scan(const char* data, std::size_t size) {
  const char* p = data;
  const char* const end = data + size;
  if (p == end) return;

  // An item carried from the last piece goes on up to its delimiter.
  if (inItem_) {
    const char* q = p;
    while (q < end && InItem(*q)) ++q;
    const std::size_t length = static_cast<std::size_t>(q - p);
    cutNumber_.Feed(std::string_view(p, length));
    cutText_.append(p, std::min(length, kShownItemLength - cutText_.size()));
    if (q == end) {
      textAfterLastEnd_ = true;
      lastWasCarriageReturn_ = false;
      return;
    }
    inItem_ = false;
    CutItem();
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
        if (end - p >= 2 && p[1] == '\n') {
          // CR LF; empty lines after it many at a time.
          const char* q = p + 2;
          if (q < end && *q == '\r') q = EndOfRun(q, end, "\r\n");
          LineEnds(1 + (q - p - 2) / 2);
          lastWasCarriageReturn_ = false;
          p = q;
          break;
        }
        LineEnds(1);
        lastWasCarriageReturn_ = true;
        ++p;
        break;
      case kLineFeed:
        if (lastWasCarriageReturn_) {  // the end of a CR LF
          lastWasCarriageReturn_ = false;
          ++p;
          break;
        }
        {
          // Empty lines after it many at a time.
          const char* q = p + 1;
          if (q < end && *q == '\n') q = EndOfRun(q, end, "\n");
          LineEnds(q - p);
          p = q;
        }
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
          const std::size_t length = static_cast<std::size_t>(p - start);
          inItem_ = true;
          cutNumber_ = LeadingNumberReader();
          cutNumber_.Feed(std::string_view(start, length));
          cutText_.assign(start, std::min(length, kShownItemLength));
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
  if (!pastStart_) {
    pastStart_ = true;
    Scan(kByteOrderMark.data(), markBytes_);
  }
  if (inItem_) {
    inItem_ = false;
    CutItem();
  }
}

void PlotScanner::NoteOutOfRange(std::string_view text) {
  if (outOfRange_) return;
  outOfRange_ = OutOfRangeItem{numbers_, itemLine_, itemsOnLine_,
                               std::string(text.substr(0, kShownItemLength))};
}

void PlotScanner::NoteNotNumber(std::string_view text) {
  if (notNumbers_++ == 0)
    firstNotNumber_ = TextItem{itemLine_, std::string(text.substr(0, kShownItemLength))};
}

inline void PlotScanner::Store(FileItemValue v, std::string_view text) {
  if (v.outOfRange) NoteOutOfRange(text);
  ++numbers_;
  record_[filled_++] = v.value;
  if (filled_ == 8) {
    filled_ = 0;
    if (headPending_) {
      headPending_ = false;
      head_.emplace();
      std::copy(record_, record_ + 8, head_->begin());
      return;
    }
    dates_.push_back(record_[0]);
    flows_.push_back(FlowOfCentimetres(record_[4], unit_));
  }
}

void PlotScanner::Item(const char* text, std::size_t length, bool hasExponentLetter) {
  // Only the date (position 1) and the flow (position 5) are kept; the other
  // items are converted only where they might lie beyond the range.
  const bool kept = filled_ == 0 || filled_ == 4;
  FileItemValue v;
  if (kept || hasExponentLetter || length >= kLengthThatMayOverflow) v = ItemValue(text, length);
  if (length > 0 && !StartsWithNumber(text, length)) NoteNotNumber(std::string_view(text, length));
  Store(v, std::string_view(text, length));
}

void PlotScanner::CutItem() {
  if (!cutNumber_.HasDigits()) NoteNotNumber(cutText_);
  Store(cutNumber_.FileItem(), cutText_);
}

}  // namespace drainedf
