/*
 * Reduces maxima sorted ascending to three L-moments, and those to a LevelFit whose Level turns a
 * return period into a level. Both fits refuse a sample that is too small and answer equal maxima
 * with a constant, before any formula that needs a spread between the maxima. The order of the
 * input is not checked here, although the weights depend on it.
 */
#include "analysis/lmoments.h"

#include <cmath>

namespace drainedf {
namespace {

constexpr double kEulerGamma = 0.5772156649015329;

bool AllEqual(const std::vector<double>& x) {
  for (double v : x)
    if (v != x.front()) return false;
  return true;
}

LevelFit Constant(double level) { return {LevelFit::Shape::Constant, level, 0.0, 0.0}; }

LevelFit GumbelOf(const LMoments& m) {
  const double alpha = m.l2 / std::log(2.0);
  return {LevelFit::Shape::Gumbel, m.l1 - kEulerGamma * alpha, alpha, 0.0};
}

}  // namespace

LMoments SampleLMoments(const std::vector<double>& ascending) {
  const std::vector<double>& x = ascending;  // x(1) .. x(N), smallest first
  const std::size_t N = x.size();
  LMoments m;
  if (N == 0) return m;
  const double n = static_cast<double>(N);
  double s0 = 0.0, s1 = 0.0, s2 = 0.0;
  for (std::size_t i = 0; i < N; ++i) {
    const double j = static_cast<double>(i + 1);
    s0 += x[i];
    // The weights grow from 0 for the smallest maximum to 1 for the largest: 2 and 6 give s1 = 6,
    // b0 = 4, b1 = 3 and l2 = 2. The tests on N keep the divisors above 0.
    if (N >= 2) s1 += (j - 1.0) / (n - 1.0) * x[i];
    if (N >= 3) s2 += (j - 1.0) * (j - 2.0) / ((n - 1.0) * (n - 2.0)) * x[i];
  }
  const double b0 = s0 / n;
  m.l1 = b0;
  if (N >= 2) {
    const double b1 = s1 / n;
    m.l2 = 2.0 * b1 - b0;
    if (N >= 3) {
      const double b2 = s2 / n;
      m.l3 = 6.0 * b2 - 6.0 * b1 + b0;
    }
  }
  return m;
}

double LevelFit::Level(double T) const {
  switch (shape) {
    case Shape::Constant: return xi;
    case Shape::Gumbel: return xi - alpha * std::log(-std::log(1.0 - 1.0 / T));
    case Shape::Gev: return xi + alpha * (1.0 - std::pow(-std::log(1.0 - 1.0 / T), k)) / k;
  }
  return xi;
}

std::optional<LevelFit> FitGumbel(const std::vector<double>& ascending) {
  if (ascending.size() < 2) return std::nullopt;
  const LMoments m = SampleLMoments(ascending);
  if (AllEqual(ascending)) return Constant(m.l1);
  return GumbelOf(m);
}

std::optional<LevelFit> FitGev(const std::vector<double>& ascending) {
  if (ascending.size() < 3) return std::nullopt;
  const LMoments m = SampleLMoments(ascending);
  if (AllEqual(ascending)) return Constant(m.l1);
  const double t3 = m.l3 / m.l2;
  const double c = 2.0 / (3.0 + t3) - std::log(2.0) / std::log(3.0);
  const double k = 7.8590 * c + 2.9554 * (c * c);
  // At k = 0 the scale and location formulas below both become 0 / 0, so the Gumbel form, their
  // limit, takes over near it.
  if (std::abs(k) < 1e-6) return GumbelOf(m);
  const double gamma = std::tgamma(1.0 + k);
  const double alpha = m.l2 * k / ((1.0 - std::pow(2.0, -k)) * gamma);
  return LevelFit{LevelFit::Shape::Gev, m.l1 + alpha * (gamma - 1.0) / k, alpha, k};
}

double GumbelVariate(double P) { return -std::log(-std::log(1.0 - P)); }

}  // namespace drainedf
