// The value of typed text and the number-to-text form on arbitrary bytes.
#include <locale.h>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/exact.h"
#include "analysis/text_number.h"

using namespace drainedf;

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

// A decimal number of many digits from the bytes: each byte a digit, or a
// run of up to 1200 zeros; the first byte gives the sign, the place of the
// point and an exponent.
std::string LongDecimal(const std::uint8_t* data, std::size_t size) {
  std::string digits;
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] >= 250) {
      digits.append(static_cast<std::size_t>(data[i] - 249) * 200, '0');
    } else {
      digits += static_cast<char>('0' + data[i] % 10);
    }
  }
  if (digits.empty()) digits = "0";
  const std::size_t point = data[0] % (digits.size() + 1);
  std::string text = (data[0] & 0x80) ? "-" : "";
  text += digits.substr(0, point) + "." + digits.substr(point);
  return text + "e" + std::to_string(static_cast<int>(data[0] % 97) - 60);
}

// v rounded to `digits` significant digits, by the C library.
double Rounded(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
  return std::strtod(buf, nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const double typed = ValueOfText(text);
  Check(!std::isnan(typed));

  // An item holds no blanks; its single value is the typed value's, but for
  // the rounding that a double in between may add.
  std::string item;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ',') item += c;
  const FileItemValue fileValue = ValueOfFileItem(item);
  const double itemTyped = ValueOfText(item);
  if (fileValue.outOfRange) {
    Check(std::fabs(itemTyped) >= FLT_MAX);
  } else {
    Check(std::isfinite(fileValue.value));
    const float viaDouble = RoundToSingle(itemTyped);
    Check(fileValue.value == viaDouble || std::nextafter(fileValue.value, viaDouble) == viaDouble);
  }

  // A long number reads as the C library reads the whole of it, though
  // only its first digits are kept.
  if (size > 0) {
    const std::string decimal = LongDecimal(data, size);
    const float single = strtof_l(decimal.c_str(), nullptr, CLocale());
    const FileItemValue v = ValueOfFileItem(decimal);
    Check(v.outOfRange == std::isinf(single));
    if (!v.outOfRange) Check(v.value == single && std::signbit(v.value) == std::signbit(single));
    const double wide = strtod_l(decimal.c_str(), nullptr, CLocale());
    Check(ValueOfText(decimal) == wide);
  }

  // Any double and any single from the bytes: the box form, read back as
  // the value rounded to 15 or 7 significant digits.
  if (size >= sizeof(double)) {
    double d;
    std::memcpy(&d, data, sizeof d);
    if (std::isfinite(d)) {
      const std::string t = DoubleToText(d);
      Check(IsNumberText(t));
      Check(ValueOfText(t) == Rounded(d, 15) || (d == 0 && ValueOfText(t) == 0));
    }
  }
  if (size >= sizeof(float)) {
    float f;
    std::memcpy(&f, data + size - sizeof f, sizeof f);
    if (std::isfinite(f)) {
      const std::string t = SingleToText(f);
      Check(IsNumberText(t));
      Check(ValueOfText(t) == Rounded(f, 7) || (f == 0 && ValueOfText(t) == 0));
    }
  }
  return 0;
}
