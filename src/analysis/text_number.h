// Conversions between numbers and text: the value of typed text, the value of
// one item of a plot file, and the plain number-to-text form of the boxes.
// All of them use a full stop as the decimal separator whatever the locale.
#pragma once

#include <cstdint>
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

// The number-to-text form of the boxes: a leading blank for 0 or more, a
// minus sign for a negative value, a zero before the point (" 0.125"), no
// trailing zeros, an exponent ("1.5E+20") only for very large or very small
// magnitudes.
std::string DoubleToText(double v);        // at most 15 significant digits
std::string SingleToText(float v);         // at most 7 significant digits
std::string IntegerToText(std::int64_t v); // whole numbers

// Whether text is in the number-to-text form above: a blank or a minus
// sign, digits with an optional fraction, an optional exponent.
bool IsNumberText(std::string_view text);

}  // namespace drainedf
