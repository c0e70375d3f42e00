// The descending sort and the quantile rule behind every ranked result.
//
// Samples hold their values in slots 1 to n of a zero-based array; slot 0
// and the slots past the values hold 0.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/exact.h"
#include "analysis/ranked_sample.h"

namespace drainedf {

// Slot i of a sample; a slot outside the array reads as 0.
float SlotOf(const std::vector<float>& V, std::int64_t i);
inline float SlotOf(const RankedSample& V, std::int64_t i) { return V[i]; }
inline float SlotOf(const RankedSampleWithOne& V, std::int64_t i) { return V[i]; }

// Sorts slots 1 to n of V largest first; nothing else is touched, and n of 1
// or less changes nothing. Equal values (+0 and -0 among them) keep no
// particular order between them, which nothing shown can tell apart.
void shelsort(std::vector<float>& V, std::int64_t n);

// The sort behind shelsort: the n values from `values` on, largest first,
// on up to `threads` threads (0: the usable cores) for a large n.
void SortLargestFirst(float* values, std::size_t n, unsigned threads = 1);

// The whole part of the position p * n (formed in double precision); the
// pick reads its slot and the one after it. Positions far outside the
// array are held near it: they read as 0 like any slot outside it.
inline double WholePosition(std::int64_t n, float p) {
  return std::clamp(Int(static_cast<double>(p) * static_cast<double>(n)), -2.0, 1.0e18);
}

// The pick itself, from any sample whose slots SlotOf reads: it reads slot
// k + 1, and slot k when the position is whole.
template <typename Sample>
float QuantilePickOf(const Sample& V, std::int64_t n, float p) {
  const double product = static_cast<double>(p) * static_cast<double>(n);
  const float x = RoundToSingle(product);
  if (std::isnan(product)) return 0.0f;
  const double whole = WholePosition(n, p);
  const float k = RoundToSingle(whole);
  const auto slot = static_cast<std::int64_t>(whole);
  if (k != x) return SlotOf(V, slot + 1);
  return RoundToSingle((static_cast<double>(SlotOf(V, slot)) + SlotOf(V, slot + 1)) / 2.0);
}

// The value at the fractional position p * n of a sample sorted largest
// first. The product is formed in double precision; when its single-precision
// rounding equals its whole part, the position is whole and the result is the
// mean of slots k and k + 1, else slot k + 1. A slot outside the array reads
// as 0.
float QuantilePick(const std::vector<float>& V, std::int64_t n, float p);
float QuantilePick(const RankedSample& V, std::int64_t n, float p);

// A sample held as its sorted values alone: slots 1 to count hold them, the
// other slots read 0.
struct SortedRun {
  const float* values = nullptr;
  std::int64_t count = 0;
};
inline float SlotOf(const SortedRun& V, std::int64_t i) {
  return i >= 1 && i <= V.count ? V.values[i - 1] : 0.0f;
}
float QuantilePick(const SortedRun& V, std::int64_t n, float p);

// The same pick from the count values from `values` on, unsorted, without
// sorting them all: they are reordered so that the slots read hold what a
// sort largest first puts there (equal values, +0 and -0 among them, in no
// particular order), in time linear in the count.
float QuantilePickSelecting(float* values, std::int64_t count, std::int64_t n, float p);

// A sample held as its values that are not 0, from `values` on (the
// positive and the negative ones, in any order), and the number of its
// zeros: slots 1 to count read the positive values largest first, then
// the zeros, then the negative values largest first, once selected.
struct NonZeroRun {
  float* values = nullptr;
  std::int64_t positives = 0;
  std::int64_t zeros = 0;
  std::int64_t negatives = 0;
  std::int64_t Count() const { return positives + zeros + negatives; }
};
inline float SlotOf(const NonZeroRun& V, std::int64_t i) {
  if (i < 1 || i > V.Count()) return 0.0f;
  if (i <= V.positives) return V.values[i - 1];
  if (i <= V.positives + V.zeros) return 0.0f;
  return V.values[i - 1 - V.zeros];
}
// The pick from such a sample, selecting only the slots that it reads.
float QuantilePickSelecting(const NonZeroRun& V, std::int64_t n, float p);

// A sample of n values from the given flows, in slots 1 to n, with slot 0
// and slot n + 1 cleared; flows missing past the end of `values` stay 0.
std::vector<float> MakeSample(const std::vector<float>& values, std::int64_t n);

}  // namespace drainedf
