// The value of typed text and the number-to-text form on arbitrary bytes.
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
    Check(fileValue.value == viaDouble ||
          std::nextafter(fileValue.value, viaDouble) == viaDouble);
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
