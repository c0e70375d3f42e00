// Conversions between numbers and text: the value of typed text, the value of
// one item of a plot file, and the plain number-to-text form of the boxes.
// All of them use a full stop as the decimal separator whatever the locale.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drainedf {

// The value of typed text, in double precision. Blanks, tabs and line feeds
// are ignored wherever they stand; reading stops at the first character that
// cannot continue a number ("12abc" is 12, "1.5.2" is 1.5); an optional sign,
// a full stop for decimals and an exponent ("2e4", "1.5E-3") are accepted; a
// text without a leading number is 0. A value beyond the double range is
// infinite.
double ValueOfText(std::string_view text);

// One item of a plot file converted straight to single precision by the same
// rule (the item holds no blanks). A magnitude beyond the single range is
// reported through outOfRange, with value 0.
struct FileItemValue {
  float value = 0.0f;
  bool outOfRange = false;
};
FileItemValue ValueOfFileItem(std::string_view item);

// The leading number of a text read piece by piece, in memory bounded
// whatever the text's length: an optional sign, digits with an optional
// full stop, an optional exponent, and nothing after the first character
// that cannot continue them. Its first significant digits, whether any
// digit after them is not 0, and its decimal exponent decide the value, so
// that the value is the one the whole text writes, correctly rounded.
class LeadingNumberReader {
 public:
  void Feed(std::string_view piece);
  // Whether the text read so far can no longer change the value.
  bool Ended() const { return state_ == State::End; }
  // Whether the text read so far starts with a number (a digit stood before
  // any exponent): otherwise the value is 0 for want of one.
  bool HasDigits() const { return anyDigit_; }

  // The value in single precision, as ValueOfFileItem gives it.
  FileItemValue FileItem() const;
  // The value in double precision, infinite beyond the range.
  double Double() const;

 private:
  enum class State { Start, Sign, Whole, Fraction, ExponentLetter, ExponentSign, Exponent, End };
  // Digits kept: more than any value in double precision needs to be
  // rounded correctly (767), plus one for the digit that stands for those
  // dropped.
  static constexpr std::size_t kKeptDigits = 800;

  // The kept digits, an exponent and a closing NUL.
  using BodyText = std::array<char, kKeptDigits + 32>;

  // Reads the digits from p on; returns the first character that is not one.
  const char* Digits(const char* p, const char* end, bool fraction);
  // The number as text that the library reads (without its sign): its
  // length, or 0 when no digit was read.
  std::size_t Body(BodyText& text) const;

  State state_ = State::Start;
  bool negative_ = false;
  bool anyDigit_ = false;
  bool droppedNonZero_ = false;
  std::size_t kept_ = 0;
  std::array<char, kKeptDigits> digits_{};
  // The value is digits_ times ten to the power of scale_, and of the
  // exponent written when exponentDigits_.
  std::int64_t scale_ = 0;
  bool exponentNegative_ = false;
  bool exponentDigits_ = false;
  std::int64_t exponent_ = 0;
};

// The number-to-text form of the boxes: a leading blank for 0 or more, a
// minus sign for a negative value, a zero before the point (" 0.125"), no
// trailing zeros, an exponent ("1.5E+20") only for very large or very small
// magnitudes.
std::string DoubleToText(double v);         // at most 15 significant digits
std::string SingleToText(float v);          // at most 7 significant digits
std::string IntegerToText(std::int64_t v);  // whole numbers
// The same form with as many significant digits as the value needs to be
// read back exactly (a double by ValueOfText, a single by ValueOfText
// rounded to single precision): what a typed value was read as.
std::string DoubleToExactText(double v);  // at most 17 significant digits
std::string SingleToExactText(float v);   // at most 9 significant digits

// Whether text is in the number-to-text form above: a blank or a minus
// sign, digits with an optional fraction, an optional exponent.
bool IsNumberText(std::string_view text);

// A plain decimal number: an optional sign, digits with an optional point
// (or a point and digits), an optional exponent. Nothing else, no blanks.
bool IsPlainDecimal(std::string_view text);
// The value of a plain decimal number, correctly rounded to double
// precision; nothing for any other text and for a magnitude beyond the
// double range.
std::optional<double> PlainDecimalValue(std::string_view text);

}  // namespace drainedf
