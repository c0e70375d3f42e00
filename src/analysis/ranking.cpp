#include "analysis/ranking.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/exact.h"
#include "analysis/radix_sort.h"

namespace drainedf {
float SlotOf(const std::vector<float>& V, std::int64_t i) {
  if (i < 0 || i >= static_cast<std::int64_t>(V.size())) return 0.0f;
  return V[static_cast<std::size_t>(i)];
}

namespace {

constexpr std::size_t kRadixFrom = 2048;

}  // namespace

void SortLargestFirst(float* values, std::size_t n, unsigned threads) {
  // Any order that is largest first gives the same values slot by slot.
  if (n >= kRadixFrom) {
    RadixSortLargestFirst(values, n, threads);
  } else {
    std::sort(values, values + n, std::greater<float>());
  }
}

void shelsort(std::vector<float>& V, std::int64_t n) {
  if (n <= 1) return;
  const std::int64_t last = std::min<std::int64_t>(n, static_cast<std::int64_t>(V.size()) - 1);
  if (last <= 1) return;
  SortLargestFirst(V.data() + 1, static_cast<std::size_t>(last));
}

float QuantilePick(const std::vector<float>& V, std::int64_t n, float p) {
  return QuantilePickOf(V, n, p);
}

float QuantilePick(const RankedSample& V, std::int64_t n, float p) {
  return QuantilePickOf(V, n, p);
}

float QuantilePick(const SortedRun& V, std::int64_t n, float p) { return QuantilePickOf(V, n, p); }

float QuantilePickSelecting(float* values, std::int64_t count, std::int64_t n, float p) {
  // The zeros go last; they need no selecting.
  float* const zeros = std::partition(values, values + std::max<std::int64_t>(count, 0),
                                      [](float v) { return v != 0.0f; });
  const auto nonZero = static_cast<std::int64_t>(zeros - values);
  const auto positives =
      static_cast<std::int64_t>(std::count_if(values, zeros, [](float v) { return v > 0.0f; }));
  return QuantilePickSelecting(
      NonZeroRun{values, positives, std::max<std::int64_t>(count, 0) - nonZero,
                 nonZero - positives},
      n, p);
}

float QuantilePickSelecting(const NonZeroRun& V, std::int64_t n, float p) {
  // Only the two slots that the pick may read are put in their places, each
  // holding the value that a sort largest first puts there: a slot among
  // the positive values is the one of that rank among the values that are
  // not 0, and so is one among the negative values, past the zeros.
  if (!std::isnan(static_cast<double>(p) * static_cast<double>(n))) {
    const auto slot = static_cast<std::int64_t>(WholePosition(n, p));
    float* const end = V.values + V.positives + V.negatives;
    std::int64_t from = 0;
    for (std::int64_t s = std::max<std::int64_t>(slot, 1); s <= std::min(slot + 1, V.Count());
         ++s) {
      if (s > V.positives && s <= V.positives + V.zeros) continue;
      const std::int64_t at = s <= V.positives ? s - 1 : s - 1 - V.zeros;
      std::nth_element(V.values + from, V.values + at, end, std::greater<float>());
      from = at + 1;
    }
  }
  return QuantilePickOf(V, n, p);
}

std::vector<float> MakeSample(const std::vector<float>& values, std::int64_t n) {
  const std::int64_t slots = std::max<std::int64_t>(n, 0) + 2;
  std::vector<float> sample(static_cast<std::size_t>(slots), 0.0f);
  const std::int64_t have = std::min<std::int64_t>(std::max<std::int64_t>(n, 0),
                                                   static_cast<std::int64_t>(values.size()));
  std::copy(values.begin(), values.begin() + have, sample.begin() + 1);
  return sample;
}

}  // namespace drainedf
