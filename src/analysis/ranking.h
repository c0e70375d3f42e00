// The descending sort and the quantile rule behind every ranked result.
//
// Samples hold their values in slots 1 to n of a zero-based array; slot 0
// and the slots past the values hold 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
