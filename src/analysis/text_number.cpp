#include "analysis/text_number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace drainedf {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading number of a text that holds no blanks: the sign and the span
// of digits, point and exponent that from_chars reads.
struct LeadingNumber {
  bool present = false;
  bool negative = false;
  std::string_view body;  // without the sign
};

LeadingNumber FindLeadingNumber(std::string_view s) {
  LeadingNumber n;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    n.negative = s[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
  }
  if (digits == 0) return n;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  n.present = true;
  n.body = s.substr(start, i - start);
  return n;
}

locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
  return loc;
}

// from_chars refuses results beyond the range of T without telling overflow
// from underflow; the C library's conversion tells them apart and gives the
// nearest value of a tiny number.
template <typename T>
T ConvertBody(std::string_view body, bool& overflow) {
  overflow = false;
  T v{};
  const auto r = std::from_chars(body.data(), body.data() + body.size(), v,
                                 std::chars_format::general);
  if (r.ec == std::errc() && r.ptr == body.data() + body.size()) return v;
  const std::string copy(body);
  if constexpr (std::is_same_v<T, float>) {
    v = strtof_l(copy.c_str(), nullptr, CLocale());
  } else {
    v = strtod_l(copy.c_str(), nullptr, CLocale());
  }
  overflow = std::isinf(v);
  return v;
}

std::string FormatSignificant(double v, int digits) {
  if (std::isnan(v)) return " NaN";
  if (std::isinf(v)) return v > 0 ? " Infinity" : "-Infinity";
  if (v == 0.0) return " 0";
  std::array<char, 64> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(),
                               std::fabs(v), std::chars_format::scientific,
                               digits - 1);
  const std::string_view sci(buf.data(), r.ptr - buf.data());
  const std::size_t e = sci.find('e');
  std::string mantissa;
  for (char c : sci.substr(0, e))
    if (c != '.') mantissa += c;
  int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

  std::string out(1, v < 0 ? '-' : ' ');
  if (exponent >= digits || exponent < -4) {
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
      out += mantissa + std::string(whole - mantissa.size(), '0');
    } else {
      out += mantissa.substr(0, whole) + "." + mantissa.substr(whole);
    }
  } else {
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') +
           mantissa;
  }
  return out;
}

}  // namespace

double ValueOfText(std::string_view text) {
  std::string packed;
  packed.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') packed += c;
  const LeadingNumber n = FindLeadingNumber(packed);
  if (!n.present) return 0.0;
  bool overflow = false;
  const double v = ConvertBody<double>(n.body, overflow);
  return n.negative ? -v : v;
}

FileItemValue ValueOfFileItem(std::string_view item) {
  const LeadingNumber n = FindLeadingNumber(item);
  if (!n.present) return {};
  bool overflow = false;
  const float v = ConvertBody<float>(n.body, overflow);
  if (overflow) return {0.0f, true};
  return {n.negative ? -v : v, false};
}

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

std::string DoubleToText(double v) { return FormatSignificant(v, 15); }

std::string SingleToText(float v) { return FormatSignificant(v, 7); }

std::string IntegerToText(std::int64_t v) {
  return (v < 0 ? "" : " ") + std::to_string(v);
}

}  // namespace drainedf
