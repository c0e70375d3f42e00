// Sample L-moments of annual maxima and the distributions fitted by them:
// the levels that a year's maximum exceeds once in T years on average.
//
// Everything is in double precision, each formula evaluated left to right as
// it is written here.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace drainedf {

// From the maxima sorted ascending, x(1) .. x(N):
//   b0 = (sum of x(j)) / N
//   b1 = (sum of ((j - 1) / (N - 1)) x(j)) / N                    (N >= 2)
//   b2 = (sum of ((j - 1)(j - 2) / ((N - 1)(N - 2))) x(j)) / N    (N >= 3)
//   l1 = b0, l2 = 2 b1 - b0, l3 = 6 b2 - 6 b1 + b0
// each sum added in ascending order of j from 0. l2 is 0 for N < 2 and l3
// for N < 3.
struct LMoments {
  double l1 = 0.0;
  double l2 = 0.0;
  double l3 = 0.0;
};
LMoments SampleLMoments(const std::vector<double>& ascending);

// A distribution of annual maxima. Constant: every level is xi (all maxima
// equal; no fit formed). Gumbel: xi - alpha ln(-ln(1 - 1/T)). Gev (k the
// shape): xi + alpha (1 - (-ln(1 - 1/T))^k) / k.
struct LevelFit {
  enum class Shape { Constant, Gumbel, Gev };
  Shape shape = Shape::Constant;
  double xi = 0.0;     // location
  double alpha = 0.0;  // scale
  double k = 0.0;      // shape (Gev only)

  // The level of return period T years (T above 1).
  double Level(double T) const;
  bool operator==(const LevelFit&) const = default;
};

// The Gumbel fit: alpha = l2 / ln 2, xi = l1 - 0.5772156649015329 alpha.
// At least 2 maxima; all equal: the constant l1.
std::optional<LevelFit> FitGumbel(const std::vector<double>& ascending);

// The GEV fit: t3 = l3 / l2, c = 2 / (3 + t3) - ln 2 / ln 3,
// k = 7.8590 c + 2.9554 c^2, alpha = l2 k / ((1 - 2^-k) Gamma(1 + k)),
// xi = l1 + alpha (Gamma(1 + k) - 1) / k. With |k| < 1e-6 the Gumbel fit.
// At least 3 maxima; all equal: the constant l1.
std::optional<LevelFit> FitGev(const std::vector<double>& ascending);

// y(P) = -ln(-ln(1 - P)): the Gumbel variate of an exceedance probability.
double GumbelVariate(double P);

}  // namespace drainedf
