#include "analysis/ranking.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/exact.h"

namespace drainedf {
namespace {
float Slot(const std::vector<float>& V, std::int64_t i) {
  if (i < 0 || i >= static_cast<std::int64_t>(V.size())) return 0.0f;
  return V[static_cast<std::size_t>(i)];
}
}  // namespace

void shelsort(std::vector<float>& V, std::int64_t n) {
  if (n <= 1) return;
  const std::int64_t last =
      std::min<std::int64_t>(n, static_cast<std::int64_t>(V.size()) - 1);
  if (last <= 1) return;
  // Any order that is largest first gives the same values slot by slot.
  std::sort(V.begin() + 1, V.begin() + 1 + last, std::greater<float>());
}

float QuantilePick(const std::vector<float>& V, std::int64_t n, float p) {
  const double product = static_cast<double>(p) * static_cast<double>(n);
  const float x = RoundToSingle(product);
  if (std::isnan(product)) return 0.0f;
  // Positions far outside the array read as 0 like any slot outside it.
  const double whole = std::clamp(Int(product), -2.0, 1.0e18);
  const float k = RoundToSingle(whole);
  const auto slot = static_cast<std::int64_t>(whole);
  if (k != x) return Slot(V, slot + 1);
  return RoundToSingle(
      (static_cast<double>(Slot(V, slot)) + Slot(V, slot + 1)) / 2.0);
}

std::vector<float> MakeSample(const std::vector<float>& values,
                              std::int64_t n) {
  const std::int64_t slots = std::max<std::int64_t>(n, 0) + 2;
  std::vector<float> sample(static_cast<std::size_t>(slots), 0.0f);
  const std::int64_t have =
      std::min<std::int64_t>(std::max<std::int64_t>(n, 0),
                             static_cast<std::int64_t>(values.size()));
  std::copy(values.begin(), values.begin() + have, sample.begin() + 1);
  return sample;
}

}  // namespace drainedf
