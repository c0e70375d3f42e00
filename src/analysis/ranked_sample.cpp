/*
 * Splits a sample into positive values, zeros and negative values, sorts the two nonzero runs and
 * keeps the zeros as counts alone. The constructor counts and sorts once, then freezes the result
 * in a shared vector; lookups, searches and comparisons use the counts to turn a slot into a run
 * and an offset. With() finds where one more value ranks and returns a view that shifts the later
 * slots by one. For {3, -1, 0, 5, -2} the vector holds {5, 3, -1, -2}, and slots 1 to 5 read 5, 3,
 * 0, -1, -2.
 */
#include "analysis/ranked_sample.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "analysis/parallel.h"
#include "analysis/ranking.h"

namespace drainedf {

namespace {

// Below this many values per thread, one thread sorts the values out.
constexpr std::size_t kValuesPerThread = 1 << 18;

}  // namespace

RankedSample::RankedSample(const std::vector<float>& values, std::int64_t count, std::int64_t size,
                           unsigned threads)
    : count_(std::max<std::int64_t>(count, 0)), size_(std::max<std::int64_t>(size, 0)) {
  const auto have = static_cast<std::size_t>(
      std::min<std::int64_t>(count_, static_cast<std::int64_t>(values.size())));
  // Blocks of the values, each counted, then copied to its places: the
  // positive and the negative values in the order of the values.
  const std::size_t blocks =
      have < 2 * kValuesPerThread
          ? 1
          : std::clamp<std::size_t>(have / kValuesPerThread, 1, ThreadsOf(threads));
  // Rounded up so that the blocks cover every value: 1,000,000 values in 3 blocks give 333,334
  // each, and the last block is cut short at the end.
  const std::size_t block = (have + blocks - 1) / blocks;
  struct Counts {
    std::int64_t positives = 0, negatives = 0, plusZeros = 0, minusZeros = 0;
  };
  std::vector<Counts> counts(blocks);
  ParallelFor(blocks, blocks, [&](std::size_t b) {
    Counts c;
    for (std::size_t i = b * block; i < std::min(have, (b + 1) * block); ++i) {
      const float v = values[i];
      if (v > 0.0f) {
        ++c.positives;
      } else if (v < 0.0f) {
        ++c.negatives;
      } else {
        // NaN fails both tests above and lands here, so it counts as a zero of its sign bit and
        // never reaches the sort.
        ++(std::signbit(v) ? c.minusZeros : c.plusZeros);
      }
    }
    counts[b] = c;
  });
  for (const Counts& c : counts) {
    positives_ += c.positives;
    negatives_ += c.negatives;
    plusZeros_ += c.plusZeros;
    minusZeros_ += c.minusZeros;
  }
  // After this the four counts add up to count_, which operator[] relies on when it subtracts run
  // after run.
  plusZeros_ += count_ - static_cast<std::int64_t>(have);
  std::vector<float> stored(static_cast<std::size_t>(positives_ + negatives_));
  std::vector<std::pair<std::int64_t, std::int64_t>> firsts(blocks);
  for (std::size_t b = 0, positive = 0, negative = 0; b < blocks; ++b) {
    // With 4 and 6 positive values in two blocks, the second block writes its positives from 4 on,
    // and its negatives from 10 plus the first block's negatives.
    firsts[b] = {static_cast<std::int64_t>(positive),
                 positives_ + static_cast<std::int64_t>(negative)};
    positive += static_cast<std::size_t>(counts[b].positives);
    negative += static_cast<std::size_t>(counts[b].negatives);
  }
  // The bounds and tests must match the counting pass: each block then fills exactly its own
  // ranges, and the threads need no lock.
  ParallelFor(blocks, blocks, [&](std::size_t b) {
    auto positive = stored.begin() + firsts[b].first;
    auto negative = stored.begin() + firsts[b].second;
    for (std::size_t i = b * block; i < std::min(have, (b + 1) * block); ++i) {
      const float v = values[i];
      if (v > 0.0f) *positive++ = v;
      if (v < 0.0f) *negative++ = v;
    }
  });
  SortLargestFirst(stored.data(), static_cast<std::size_t>(positives_), threads);
  SortLargestFirst(stored.data() + positives_, static_cast<std::size_t>(negatives_), threads);
  values_ = std::make_shared<const std::vector<float>>(std::move(stored));
}

float RankedSample::operator[](std::int64_t i) const {
  // A default sample has no vector, but its count of 0 ends the call here, before anything is
  // dereferenced.
  if (i < 1 || i >= size_ || i > count_) return 0.0f;
  if (i <= positives_) return (*values_)[static_cast<std::size_t>(i - 1)];
  i -= positives_;
  if (i <= plusZeros_) return 0.0f;
  i -= plusZeros_;
  if (i <= minusZeros_) return -0.0f;
  i -= minusZeros_;
  return Negatives()[i - 1];
}

// The shared vector still holds the negative values behind the positive ones; with the other
// counts left at 0, no slot reaches them.
RankedSample RankedSample::Positives() const {
  RankedSample p;
  p.values_ = values_;
  p.positives_ = positives_;
  p.count_ = positives_;
  p.size_ = positives_ + 2;
  return p;
}

RankedSampleWithOne RankedSample::With(float value) const {
  const std::int64_t zerosFrom = 1 + positives_;
  const std::int64_t negativesFrom = zerosFrom + plusZeros_ + minusZeros_;
  if (value == 0.0f || std::isnan(value)) {
    // At the end of the run of the zeros of its sign.
    const bool minus = std::signbit(value);
    // A further +0 goes after the +0s and before any -0; a further -0 goes just before the
    // negative values.
    return {*this, minus ? -0.0f : 0.0f, minus ? negativesFrom : zerosFrom + plusZeros_};
  }
  // After the stored values that are not smaller; equal values sit
  // together, so their order tells nothing.
  const float* positive = values_ ? values_->data() : nullptr;
  if (value > 0.0f) {
    const float* at =
        std::upper_bound(positive, positive + positives_, value, std::greater<float>());
    // With {5, 3} stored, 4 has one value not smaller than it and takes slot 2.
    return {*this, value, 1 + (at - positive)};
  }
  const float* negative = positive + positives_;
  const float* at = std::upper_bound(negative, negative + negatives_, value, std::greater<float>());
  return {*this, value, negativesFrom + (at - negative)};
}

float RankedSampleWithOne::operator[](std::int64_t i) const {
  if (i < 1 || i >= Size() || i > Count()) return 0.0f;
  // Slots past the new value read one slot lower in the base. The array does not grow, so a value
  // pushed to slot Size() or beyond is no longer read.
  if (i < slot_) return base_[i];
  if (i == slot_) return value_;
  return base_[i - 1];
}

bool RankedSampleWithOne::operator==(const RankedSample& other) const {
  if (Count() != other.Count() || Size() != other.Size()) return false;
  for (std::int64_t i = 1; i < Size(); ++i)
    if ((*this)[i] != other[i]) return false;
  return true;
}

std::vector<float> RankedSampleWithOne::Slots() const {
  std::vector<float> slots(static_cast<std::size_t>(Size()));
  for (std::int64_t i = 0; i < Size(); ++i) slots[static_cast<std::size_t>(i)] = (*this)[i];
  return slots;
}

// Works on counts alone, so any holder of such runs can use it. With positives {5, 3}, one zero
// and negatives {-1, -2}, q = 0 gives slot 3, and q = -1.5 passes the zero and -1 to give slot 5.
std::int64_t FirstSlotNotAbove(const SlotsAbove& s, bool zeroAbove, std::int64_t stop) {
  // The slots fall into runs, each sorted largest first: the positive
  // values, the zeros, the negative values, and the slots past the values,
  // which read 0.
  std::int64_t slot = 1;
  if (s.positivesAbove < s.positives) return std::min(stop, slot + s.positivesAbove);
  slot += s.positives;
  if (s.zeros > 0) {
    if (!zeroAbove) return std::min(stop, slot);
    slot += s.zeros;
  }
  if (s.negativesAbove < s.negatives) return std::min(stop, slot + s.negativesAbove);
  slot += s.negatives;
  // The slots past the values read 0, so when 0 is above q the search runs on to stop.
  return zeroAbove ? stop : std::min(stop, slot);
}

std::int64_t RankedSample::FirstSlotNotAbove(float q, std::int64_t limit) const {
  // At least 1, even for an empty array or a limit of 0.
  const std::int64_t stop = std::max<std::int64_t>(1, std::min(limit, size_));
  // In each run of values the first slot not above q is found by halves.
  const auto above = [q](float v) { return v > q; };
  const float* positive = values_ ? values_->data() : nullptr;
  const float* negative = positive + positives_;
  const SlotsAbove s{positives_,
                     std::partition_point(positive, positive + positives_, above) - positive,
                     plusZeros_ + minusZeros_, negatives_,
                     std::partition_point(negative, negative + negatives_, above) - negative};
  return drainedf::FirstSlotNotAbove(s, 0.0f > q, stop);
}

std::vector<float> RankedSample::Slots() const {
  std::vector<float> slots(static_cast<std::size_t>(size_));
  for (std::int64_t i = 0; i < size_; ++i) slots[static_cast<std::size_t>(i)] = (*this)[i];
  return slots;
}

bool RankedSample::operator==(const RankedSample& o) const {
  if (count_ != o.count_ || size_ != o.size_ || positives_ != o.positives_
      || negatives_ != o.negatives_ || plusZeros_ + minusZeros_ != o.plusZeros_ + o.minusZeros_)
    return false;
  // Only the counted part is compared, since a sample from Positives() may share a longer vector.
  // With nothing stored, either pointer may be null and is not touched.
  const std::size_t stored = static_cast<std::size_t>(positives_ + negatives_);
  return stored == 0
         || std::equal(values_->begin(), values_->begin() + static_cast<std::ptrdiff_t>(stored),
                       o.values_->begin());
}

}  // namespace drainedf
