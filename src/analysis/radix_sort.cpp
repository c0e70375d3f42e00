#include "analysis/radix_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analysis/parallel.h"

namespace drainedf {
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

constexpr int kDigitBits = 11;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
constexpr std::uint32_t kDigitMask = kBuckets - 1;
using Counts = std::array<std::size_t, kBuckets>;

// Below this many values per thread, one thread sorts alone.
constexpr std::size_t kValuesPerThread = 1 << 16;

std::uint32_t Digit(std::uint32_t key, int shift) { return (key >> shift) & kDigitMask; }

void SortOnOneThread(float* values, std::size_t n) {
  std::vector<std::uint32_t> keys(n), spare(n);
  for (std::size_t i = 0; i < n; ++i) keys[i] = DescendingKey(values[i]);
  for (int shift = 0; shift < 32; shift += kDigitBits) {
    std::array<std::size_t, kBuckets + 1> start{};
    for (std::uint32_t k : keys) ++start[Digit(k, shift) + 1];
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (std::uint32_t k : keys) spare[start[Digit(k, shift)]++] = k;
    keys.swap(spare);
  }
  for (std::size_t i = 0; i < n; ++i) values[i] = FromDescendingKey(keys[i]);
}

// Each pass: every thread counts the digits of its own block, then moves
// its block's keys to the places that the counts of all blocks give them,
// in order: a stable pass, as on one thread. The last pass writes the
// values themselves.
void SortOnThreads(float* values, std::size_t n, unsigned threads) {
  std::vector<std::uint32_t> keys(n), spare(n);
  const std::size_t block = (n + threads - 1) / threads;
  const auto blockOf = [&](std::size_t t) {
    return std::pair{std::min(n, t * block), std::min(n, (t + 1) * block)};
  };
  std::vector<Counts> counts(threads);
  for (int shift = 0; shift < 32; shift += kDigitBits) {
    const bool first = shift == 0;
    const bool last = shift + kDigitBits >= 32;
    ParallelFor(threads, threads, [&](std::size_t t) {
      const auto [begin, end] = blockOf(t);
      Counts& c = counts[t];
      c.fill(0);
      if (first) {
        for (std::size_t i = begin; i < end; ++i) keys[i] = DescendingKey(values[i]);
      }
      for (std::size_t i = begin; i < end; ++i) ++c[Digit(keys[i], shift)];
    });
    std::size_t at = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
      for (Counts& c : counts) {
        const std::size_t here = c[b];
        c[b] = at;
        at += here;
      }
    }
    ParallelFor(threads, threads, [&](std::size_t t) {
      const auto [begin, end] = blockOf(t);
      Counts& place = counts[t];
      if (last) {
        for (std::size_t i = begin; i < end; ++i)
          values[place[Digit(keys[i], shift)]++] = FromDescendingKey(keys[i]);
      } else {
        for (std::size_t i = begin; i < end; ++i) spare[place[Digit(keys[i], shift)]++] = keys[i];
      }
    });
    if (!last) keys.swap(spare);
  }
}

}  // namespace

void RadixSortLargestFirst(float* values, std::size_t n, unsigned threads) {
  const auto useful =
      n < 2 * kValuesPerThread
          ? 1u
          : static_cast<unsigned>(std::min<std::size_t>(ThreadsOf(threads), n / kValuesPerThread));
  if (useful <= 1) {
    SortOnOneThread(values, n);
  } else {
    SortOnThreads(values, n, useful);
  }
}

}  // namespace drainedf
