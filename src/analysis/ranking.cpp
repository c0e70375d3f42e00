#include "analysis/ranking.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <functional>

#include "analysis/exact.h"

namespace drainedf {
float SlotOf(const std::vector<float>& V, std::int64_t i) {
  if (i < 0 || i >= static_cast<std::int64_t>(V.size())) return 0.0f;
  return V[static_cast<std::size_t>(i)];
}

namespace {

// Sort keys whose ascending order is the floats' descending order. NaN does
// not occur in a sample; -0 sorts after +0, which nothing shown tells apart.
std::uint32_t DescendingKey(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const std::uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
  return ~ascending;
}

float FromDescendingKey(std::uint32_t key) {
  const std::uint32_t ascending = ~key;
  const std::uint32_t bits = (ascending & 0x80000000u) ? ascending & 0x7FFFFFFFu : ~ascending;
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Radix sort in three passes of 11 bits: linear in the count, for samples
// of many thousands of flows.
void RadixSortLargestFirst(float* values, std::size_t n) {
  std::vector<std::uint32_t> keys(n), spare(n);
  for (std::size_t i = 0; i < n; ++i) keys[i] = DescendingKey(values[i]);
  for (int shift = 0; shift < 32; shift += 11) {
    std::array<std::size_t, 2049> start{};
    for (std::uint32_t k : keys) ++start[((k >> shift) & 0x7FF) + 1];
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (std::uint32_t k : keys) spare[start[(k >> shift) & 0x7FF]++] = k;
    keys.swap(spare);
  }
  for (std::size_t i = 0; i < n; ++i) values[i] = FromDescendingKey(keys[i]);
}

constexpr std::size_t kRadixFrom = 2048;

template <typename Sample>
float Pick(const Sample& V, std::int64_t n, float p) {
  const double product = static_cast<double>(p) * static_cast<double>(n);
  const float x = RoundToSingle(product);
  if (std::isnan(product)) return 0.0f;
  // Positions far outside the array read as 0 like any slot outside it.
  const double whole = std::clamp(Int(product), -2.0, 1.0e18);
  const float k = RoundToSingle(whole);
  const auto slot = static_cast<std::int64_t>(whole);
  if (k != x) return SlotOf(V, slot + 1);
  return RoundToSingle(
      (static_cast<double>(SlotOf(V, slot)) + SlotOf(V, slot + 1)) / 2.0);
}

}  // namespace

void SortLargestFirst(float* values, std::size_t n) {
  // Any order that is largest first gives the same values slot by slot.
  if (n >= kRadixFrom) {
    RadixSortLargestFirst(values, n);
  } else {
    std::sort(values, values + n, std::greater<float>());
  }
}

void shelsort(std::vector<float>& V, std::int64_t n) {
  if (n <= 1) return;
  const std::int64_t last =
      std::min<std::int64_t>(n, static_cast<std::int64_t>(V.size()) - 1);
  if (last <= 1) return;
  SortLargestFirst(V.data() + 1, static_cast<std::size_t>(last));
}

float QuantilePick(const std::vector<float>& V, std::int64_t n, float p) { return Pick(V, n, p); }

float QuantilePick(const RankedSample& V, std::int64_t n, float p) { return Pick(V, n, p); }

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
