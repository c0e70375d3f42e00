#include "tables/axis_ticks.h"

#include <cmath>

namespace drainedf {
namespace {

// 10^k as the nearest double, exact for the decimal powers that matter.
double PowerOfTen(int k) { return k >= 0 ? std::pow(10.0, k) : 1.0 / std::pow(10.0, -k); }

// m * 10^k for each m of the mantissas and every k whose values fall in
// [lo, hi], taking every decadeStep-th power.
std::vector<double> Decades(double lo, double hi, const std::vector<int>& mantissas,
                            int decadeStep) {
  std::vector<double> ticks;
  const int first = static_cast<int>(std::floor(std::log10(lo)));
  const int last = static_cast<int>(std::ceil(std::log10(hi)));
  for (int k = first; k <= last; ++k) {
    if (decadeStep > 1 && k % decadeStep != 0) continue;
    for (int m : mantissas) {
      // m / 10^-k rather than m * 10^k keeps 0.2 and 0.05 exact to the digit.
      const double v = k >= 0 ? m * PowerOfTen(k) : m / PowerOfTen(-k);
      const double slack = 1e-12 * v;
      if (v >= lo - slack && v <= hi + slack) ticks.push_back(v);
    }
  }
  return ticks;
}

// x rounded to 1, 2 or 5 times a power of ten: up, or to the nearest.
double NiceNumber(double x, bool up) {
  const int k = static_cast<int>(std::floor(std::log10(x)));
  const double z = k >= 0 ? PowerOfTen(k) : 1.0 / PowerOfTen(-k);
  const double q = x / z;
  double m = 10.0;
  if (up) {
    m = q <= 1.0 ? 1.0 : q <= 2.0 ? 2.0 : q <= 5.0 ? 5.0 : 10.0;
  } else {
    m = q < 1.5 ? 1.0 : q < 3.0 ? 2.0 : q < 7.0 ? 5.0 : 10.0;
  }
  return k >= 0 ? m * PowerOfTen(k) : m / PowerOfTen(-k);
}

}  // namespace

AxisRange NiceAxisRange(double lo, double hi, int ticks) {
  if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi) || ticks < 2)
    return {std::isfinite(lo) ? lo : 0.0, (std::isfinite(lo) ? lo : 0.0) + 1.0, 0.25, 5};
  const double span = NiceNumber(hi - lo, true);
  const double step = NiceNumber(span / (ticks - 1), false);
  const double first = std::floor(lo / step);
  const double last = std::ceil(hi / step);
  return {first * step, last * step, step, static_cast<int>(last - first) + 1};
}

double NiceTickStep(double span, int maxIntervals) {
  if (!(span > 0.0) || !std::isfinite(span) || maxIntervals < 1) return 1.0;
  const double raw = span / maxIntervals;
  const int k = static_cast<int>(std::floor(std::log10(raw)));
  for (int m : {1, 2, 5, 10}) {
    const double step = k >= 0 ? m * PowerOfTen(k) : m / PowerOfTen(-k);
    if (step >= raw * (1.0 - 1e-12)) return step;
  }
  return 10.0 * PowerOfTen(k);
}

int DecimalsOf(double v) {
  if (!(v > 0.0) || !std::isfinite(v)) return 0;
  int decimals = 0;
  double scaled = v;
  while (decimals < 15 && std::fabs(scaled - std::round(scaled)) > 1e-9 * scaled) {
    scaled *= 10.0;
    ++decimals;
  }
  return decimals;
}

std::vector<double> LogAxisTicks(double lo, double hi, int maxTicks) {
  if (!(lo > 0.0) || !(hi > lo) || !std::isfinite(hi)) return {};
  const auto fits = [maxTicks](const std::vector<double>& t) {
    return static_cast<int>(t.size()) <= maxTicks;
  };
  std::vector<double> sparser = Decades(lo, hi, {1}, 1);
  if (!fits(sparser)) {
    for (int step = 2;; ++step) {
      std::vector<double> ticks = Decades(lo, hi, {1}, step);
      if (fits(ticks)) return ticks;
    }
  }
  if (sparser.size() >= 3) return sparser;
  for (const std::vector<int>& mantissas :
       {std::vector<int>{1, 2, 5}, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}}) {
    std::vector<double> ticks = Decades(lo, hi, mantissas, 1);
    if (!fits(ticks)) return sparser;
    if (ticks.size() >= 3) return ticks;
    sparser = std::move(ticks);
  }
  // Within about a decade: round steps, as on a linear axis.
  const double step = NiceTickStep(hi - lo, maxTicks - 1);
  std::vector<double> ticks;
  for (double i = std::ceil(lo / step); i * step <= hi * (1.0 + 1e-12); i += 1.0)
    ticks.push_back(i * step);
  return ticks.size() > sparser.size() && fits(ticks) ? ticks : sparser;
}

}  // namespace drainedf
