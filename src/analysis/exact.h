// The arithmetic widths of the analysis, made explicit.
//
// Every quantity the analysis stores is single precision; products and
// quotients are formed in double precision and rounded where they are stored.
// These helpers name each rounding so that a reader sees every width.
#pragma once

#include <cmath>
#include <cstdint>

namespace drainedf {

// Round a double-precision value to single precision (nearest, halves to even).
inline float RoundToSingle(double v) { return static_cast<float>(v); }

// Int: the largest whole number not above v.
inline double Int(double v) { return std::floor(v); }

// Round to the nearest whole number, halves to the even neighbour. The caller
// stores the result in the integer width it needs. A magnitude below 2^52
// plus 2^52 keeps no fraction: the sum rounds it to a whole number (halves
// to even, the default rounding), and taking 2^52 away again is exact.
inline double RoundHalfEven(double v) {
  constexpr double kNoFraction = 4503599627370496.0;  // 2^52
  const double magnitude = std::fabs(v);
  if (!(magnitude < kNoFraction)) return v;  // whole already, infinite or NaN
  return std::copysign((magnitude + kNoFraction) - kNoFraction, v);
}

// Round to a signed 16-bit integer, halves to even; beyond the range the
// nearest limit is taken.
inline std::int16_t RoundHalfEvenToInt16(double v) {
  const double r = RoundHalfEven(v);
  if (std::isnan(r)) return 0;
  if (r < -32768.0) return INT16_MIN;
  if (r > 32767.0) return INT16_MAX;
  return static_cast<std::int16_t>(r);
}

// A flow shown with three decimals: Int(v * 1000 + 0.5) / 1000, in double.
inline double RoundForDisplay3(float v) {
  return Int(static_cast<double>(v) * 1000.0 + 0.5) / 1000.0;
}

// A flow formed in double precision (an n-day mean, a return level) shown
// with three decimals: the same rule without a step through single
// precision.
inline double RoundForDisplay3(double v) { return Int(v * 1000.0 + 0.5) / 1000.0; }

// The mean annual flow shown with two decimals: Int(v * 100 + 0.5) / 100.
inline double RoundForDisplay2(float v) {
  return Int(static_cast<double>(v) * 100.0 + 0.5) / 100.0;
}

// Centimetres to inches: the quotient in double, held in single precision.
inline float CentimetresToInches(float cm) { return RoundToSingle(static_cast<double>(cm) / 2.54); }

}  // namespace drainedf
