/*
 * Turns text into numbers and numbers into text, independent of the process's locale.
 * LeadingNumberReader takes a number in pieces, keeping a limited count of digits and a power of
 * ten; Body writes these as a short text that ConvertBody converts. FormatSignificant does the
 * writing, and the exact forms read their own output back through ValueOfText to find the fewest
 * digits that suffice. IsNumberText and IsPlainDecimal test a whole text against two different
 * grammars.
 */
#include "analysis/text_number.h"

#include <locale.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "analysis/exact.h"

namespace drainedf {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

locale_t CLocale() {
  // Made once, on first use, and kept for the life of the process.
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
  return loc;
}

// from_chars refuses results beyond the range of T without telling overflow
// from underflow; the C library's conversion tells them apart and gives the
// nearest value of a tiny number. body ends with a NUL.
template <typename T>
T ConvertBody(std::string_view body, bool& overflow) {
  overflow = false;
  T v{};
  const auto r =
      std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
  // Counts only when the whole body was consumed; anything else goes to the C library, which
  // relies on the closing NUL.
  if (r.ec == std::errc() && r.ptr == body.data() + body.size()) return v;
  if constexpr (std::is_same_v<T, float>) {
    v = strtof_l(body.data(), nullptr, CLocale());
  } else {
    v = strtod_l(body.data(), nullptr, CLocale());
  }
  overflow = std::isinf(v);
  return v;
}

// Past this, an exponent only grows: the value is far outside either range.
constexpr std::int64_t kExponentCap = 100'000'000'000'000'000;
// Beyond this many decimal places either side of the point every value is
// outside both ranges (or rounds to 0), whatever its digits.
constexpr std::int64_t kFarMagnitude = 1000;

// At most digits significant digits; the exponent form from 10^width on
// (and below 10^-4).
std::string FormatSignificant(double v, int digits, int width) {
  // The first character is the sign's place: a blank or a minus.
  if (std::isnan(v)) return " NaN";
  if (std::isinf(v)) return v > 0 ? " Infinity" : "-Infinity";
  if (v == 0.0) return " 0";
  std::array<char, 64> buf{};
  // to_chars rounds here, so a carry is already in the exponent: 9.9996 to 4 digits gives
  // 1.000e+01.
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v),
                               std::chars_format::scientific, digits - 1);
  const std::string_view sci(buf.data(), r.ptr - buf.data());
  const std::size_t e = sci.find('e');
  std::string mantissa;
  for (char c : sci.substr(0, e))
    if (c != '.') mantissa += c;
  int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

  std::string out(1, v < 0 ? '-' : ' ');
  // With width 7, 1000000 (exponent 6) is written in full and 10000000 becomes 1E+07; 0.0001
  // stays, 0.00001 becomes 1E-05.
  if (exponent >= width || exponent < -4) {
    out += mantissa[0];
    if (mantissa.size() > 1) {
      out += '.';
      out += mantissa.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int a = std::abs(exponent);
    if (a < 10) out += '0';
    out += std::to_string(a);
  } else if (exponent >= 0) {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (mantissa.size() <= whole) {
      // Puts back zeros stripped from the mantissa: 100 has mantissa 1 and exponent 2, so two
      // zeros follow.
      out += mantissa + std::string(whole - mantissa.size(), '0');
    } else {
      out += mantissa.substr(0, whole) + "." + mantissa.substr(whole);
    }
  } else {
    // For 0.0123 the mantissa is 123 and the exponent -2, which puts one zero after the point.
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  }
  return out;
}

}  // namespace

// Takes a run of digits and returns the first character that is not one. The value so far is the
// kept digits times 10^scale_: for 0.0012 the zeros after the point bring scale_ to -2, then 1 and
// 2 are kept and it ends at -4, giving 12e-4.
const char* LeadingNumberReader::Digits(const char* p, const char* end, bool fraction) {
  const char* const start = p;
  // Leading zeros only move the point.
  if (kept_ == 0) {
    while (p < end && *p == '0') ++p;
    if (fraction) scale_ -= p - start;
  }
  for (; p < end && kept_ < kKeptDigits && IsDigit(*p); ++p) {
    digits_[kept_++] = *p;
    if (fraction) --scale_;
  }
  // The digits past those kept: whether one of them is not 0, and how far
  // they move the point.
  const char* const dropped = p;
  bool nonZero = false;
  for (; p < end && IsDigit(*p); ++p) nonZero |= *p != '0';
  droppedNonZero_ |= nonZero;
  // Each dropped whole digit makes the value ten times larger; a dropped fraction digit leaves the
  // place of the kept ones alone.
  if (!fraction) scale_ += p - dropped;
  // Zeros count too, which tells "0" from a text without a number.
  anyDigit_ |= p > start;
  return p;
}

// Carries on from the state the last piece left, so a number may be split anywhere between calls.
// Once the state is End, the rest of this piece and of later ones is ignored.
void LeadingNumberReader::Feed(std::string_view piece) {
  const char* p = piece.data();
  const char* const end = p + piece.size();
  while (p < end && state_ != State::End) {
    const char c = *p;
    switch (state_) {
      case State::Start:
        if (c == '+' || c == '-') {
          negative_ = c == '-';
          state_ = State::Sign;
          ++p;
          break;
        }
        [[fallthrough]];
      case State::Sign:
        if (IsDigit(c)) {
          // The digit is not consumed here; Digits takes it on the next turn of the loop.
          state_ = State::Whole;
        } else if (c == '.') {
          state_ = State::Fraction;
          ++p;
        } else {
          state_ = State::End;
        }
        break;
      case State::Whole:
        p = Digits(p, end, false);
        // The piece ran out within the number: the state stays, and the next piece may add digits.
        if (p == end) break;
        if (*p == '.') {
          state_ = State::Fraction;
          ++p;
        } else if (*p == 'e' || *p == 'E') {
          state_ = State::ExponentLetter;
          ++p;
        } else {
          state_ = State::End;
        }
        break;
      case State::Fraction:
        p = Digits(p, end, true);
        if (p == end) break;
        // ".e5" has no digit before the letter and ends here, whereas "5.e3" goes on and reads as
        // 5000.
        if ((*p == 'e' || *p == 'E') && anyDigit_) {
          state_ = State::ExponentLetter;
          ++p;
        } else {
          state_ = State::End;
        }
        break;
      case State::ExponentLetter:
        if (c == '+' || c == '-') {
          exponentNegative_ = c == '-';
          state_ = State::ExponentSign;
          ++p;
          break;
        }
        [[fallthrough]];
      case State::ExponentSign:
        // Without a digit the letter and the sign are no part of the number.
        state_ = IsDigit(c) ? State::Exponent : State::End;
        break;
      case State::Exponent:
        for (; p < end && IsDigit(*p); ++p) {
          exponentDigits_ = true;
          // Once at the cap the exponent stops growing, though its digits are still consumed. It
          // stays below 10^18, which leaves room in 64 bits for adding scale_.
          if (exponent_ < kExponentCap) exponent_ = exponent_ * 10 + (*p - '0');
        }
        if (p < end) state_ = State::End;
        break;
      case State::End: break;
    }
  }
}

// Writes the number without its sign as digits, an "e" and a power, closed by a NUL, and returns
// the length. A length of 0 means that no digit was read.
std::size_t LeadingNumberReader::Body(BodyText& text) const {
  if (!anyDigit_) return 0;
  // Leading zeros are never kept, so digits were read but all were 0, and the exponent does not
  // matter.
  if (kept_ == 0) {
    text[0] = '0';
    text[1] = '\0';
    return 1;
  }
  std::int64_t power = scale_;
  if (exponentDigits_) power += exponentNegative_ ? -exponent_ : exponent_;
  std::size_t n = kept_;
  std::copy(digits_.begin(), digits_.begin() + static_cast<std::ptrdiff_t>(kept_), text.begin());
  // A digit that is not 0 stands for all the digits dropped: the value lies
  // just above the kept digits, never on a halfway point.
  if (droppedNonZero_) {
    // The extra digit moves the last place down by one: 123e4 with something dropped becomes
    // 1231e3.
    text[n++] = '1';
    --power;
  }
  // The value lies from 10^(magnitude - 1) up to 10^magnitude: 12e-4 has magnitude -2. Clamping
  // the power keeps its text short while the value still overflows or rounds to 0.
  const std::int64_t magnitude = power + static_cast<std::int64_t>(n);
  if (magnitude > kFarMagnitude) power = kFarMagnitude;
  if (magnitude < -kFarMagnitude) {
    text[0] = '0';
    n = 1;
    power = 0;
  }
  text[n++] = 'e';
  // One byte is held back for the NUL.
  const auto r = std::to_chars(text.data() + n, text.data() + text.size() - 1, power);
  *r.ptr = '\0';
  return static_cast<std::size_t>(r.ptr - text.data());
}

FileItemValue LeadingNumberReader::FileItem() const {
  BodyText text;
  const std::size_t n = Body(text);
  if (n == 0) return {};
  bool overflow = false;
  const float v = ConvertBody<float>(std::string_view(text.data(), n), overflow);
  // Too large for a single: the value becomes 0 and the second field reports it. A tiny number is
  // no overflow and keeps its nearest value.
  if (overflow) return {0.0f, true};
  return {negative_ ? -v : v, false};
}

// Unlike FileItem, this does not report overflow: the result is then an infinity with the number's
// sign.
double LeadingNumberReader::Double() const {
  BodyText text;
  const std::size_t n = Body(text);
  if (n == 0) return 0.0;
  bool overflow = false;
  const double v = ConvertBody<double>(std::string_view(text.data(), n), overflow);
  return negative_ ? -v : v;
}

double ValueOfText(std::string_view text) {
  // Blanks, tabs and line feeds are left out wherever they stand.
  LeadingNumberReader number;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // The end of the text counts as a separator, so the last run is fed as well. As the reader
    // keeps its state between runs, "1 2" reads as 12.
    if (i == text.size() || text[i] == ' ' || text[i] == '\t' || text[i] == '\n') {
      number.Feed(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return number.Double();
}

// Blanks are not skipped here: an item that starts with one has no leading number and gives the
// default value.
FileItemValue ValueOfFileItem(std::string_view item) {
  LeadingNumberReader number;
  number.Feed(item);
  return number.FileItem();
}

// Accepts the finite forms that FormatSignificant writes: a blank or minus first, no needless
// zeros, and a signed exponent of two digits or more. " 1.5" and " 1E+07" pass; "1.5", " 1.50" and
// " 1E+7" do not.
bool IsNumberText(std::string_view t) {
  std::size_t i = 0;
  if (t.empty() || (t[0] != ' ' && t[0] != '-')) return false;
  ++i;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    return i - start;
  };
  const std::size_t whole = digits();
  // The whole digits begin at t[1], after the sign's place, so a lone 0 passes and 05 does not.
  if (whole == 0 || (whole > 1 && t[1] == '0')) return false;
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (digits() == 0 || t[i - 1] == '0') return false;  // no trailing zeros
  }
  if (i < t.size() && t[i] == 'E') {
    ++i;
    if (i >= t.size() || (t[i] != '+' && t[i] != '-')) return false;
    ++i;
    if (digits() < 2) return false;
  }
  return i == t.size();
}

std::string DoubleToText(double v) { return FormatSignificant(v, 15, 15); }

std::string SingleToText(float v) { return FormatSignificant(v, 7, 7); }

// Tries 1 to 16 digits and returns the first text that reads back as v, so 0.1 needs one digit. 17
// digits identify any double, so the last form needs no test.
std::string DoubleToExactText(double v) {
  if (!std::isfinite(v)) return DoubleToText(v);
  for (int digits = 1; digits < 17; ++digits) {
    std::string text = FormatSignificant(v, digits, 15);
    // ValueOfText leaves out the blank that FormatSignificant puts before a positive number.
    if (ValueOfText(text) == v) return text;
  }
  return FormatSignificant(v, 17, 15);
}

std::string SingleToExactText(float v) {
  if (!std::isfinite(v)) return SingleToText(v);
  for (int digits = 1; digits < 9; ++digits) {
    std::string text = FormatSignificant(v, digits, 7);
    // Compared after rounding to single, since the text is read as a double. Nine digits identify
    // any single.
    if (RoundToSingle(ValueOfText(text)) == v) return text;
  }
  return FormatSignificant(v, 9, 7);
}

// A negative number brings its own minus; others get the blank in its place.
std::string IntegerToText(std::int64_t v) { return (v < 0 ? "" : " ") + std::to_string(v); }

// The whole text must be a decimal, without blanks. Digits may stand on either side of the point,
// so "5." and ".5" pass and "." does not.
bool IsPlainDecimal(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    return i - start;
  };
  std::size_t mantissa = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

std::optional<double> PlainDecimalValue(std::string_view t) {
  if (!IsPlainDecimal(t)) return std::nullopt;
  // IsPlainDecimal asked for a digit, so t is not empty here.
  if (t.front() == '+') t.remove_prefix(1);  // from_chars takes no plus sign
  double v = 0.0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the range, or a magnitude so small that it reads as 0.
    bool overflow = false;
    // The copy into a string supplies the closing NUL that ConvertBody needs, which a view does
    // not promise.
    v = ConvertBody<double>(std::string(t), overflow);
    if (overflow) return std::nullopt;
  } else if (r.ec != std::errc() || r.ptr != t.data() + t.size()) {
    return std::nullopt;
  }
  return v;
}

}  // namespace drainedf
