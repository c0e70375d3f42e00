// A sample sorted largest first that stores only its values that are not 0.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace drainedf {

class RankedSampleWithOne;

// The slots 0 to Size() - 1 of a sample array as the ranked results read
// it: slot 0 reads 0, slots 1 to Count() hold the values largest first, and
// the slots past them read 0.
//
// Only the values that are not 0 are stored, with the number of zeros among
// the values; values that the caller does not have (records missing from a
// file) count as zeros. A sample of many days without a record so costs
// nothing per day. In the order of the sort the positive values come first,
// then the zeros (+0 before -0), then the negative values. Copies share the
// stored values.
class RankedSample {
 public:
  RankedSample() = default;
  // The first `count` of `values` in slots 1 to count (the ones missing
  // past the end of `values` are 0), ranked, in an array of `size` slots;
  // sorted on up to `threads` threads (0: the usable cores).
  RankedSample(const std::vector<float>& values, std::int64_t count, std::int64_t size,
               unsigned threads = 1);

  // Slot i; a slot outside the array reads as 0.
  float operator[](std::int64_t i) const;
  std::int64_t Count() const { return count_; }
  std::int64_t Size() const { return size_; }

  // The values above 0 alone: a sample of PositiveCount() values in slots
  // 1 to PositiveCount() of an array of PositiveCount() + 2 slots.
  RankedSample Positives() const;
  std::int64_t PositiveCount() const { return positives_; }

  // The same sample with one more value, in the same array; it shares the
  // stored values.
  RankedSampleWithOne With(float value) const;

  // The first slot from 1 on whose value is not above q, as a search
  // upward that stops at slot `limit` and at the last slot at the latest.
  std::int64_t FirstSlotNotAbove(float q, std::int64_t limit) const;

  // Every slot, as a plain array.
  std::vector<float> Slots() const;

  // Equal slot by slot (+0 and -0 counting as equal).
  bool operator==(const RankedSample& other) const;

 private:
  // The stored values: the positive ones largest first, then the negative
  // ones largest first.
  std::shared_ptr<const std::vector<float>> values_;
  std::int64_t positives_ = 0;
  std::int64_t negatives_ = 0;
  std::int64_t plusZeros_ = 0;
  std::int64_t minusZeros_ = 0;
  std::int64_t count_ = 0;
  std::int64_t size_ = 0;

  const float* Negatives() const { return values_->data() + positives_; }
};

// The runs of a sample's slots from 1 on, each largest first, and how many
// values of each run are above some q: the positive values, the zeros, the
// negative values.
struct SlotsAbove {
  std::int64_t positives = 0;
  std::int64_t positivesAbove = 0;
  std::int64_t zeros = 0;
  std::int64_t negatives = 0;
  std::int64_t negativesAbove = 0;
};
// The first slot from 1 on whose value is not above q (zeroAbove: 0 > q),
// as a search upward that stops at slot `stop`.
std::int64_t FirstSlotNotAbove(const SlotsAbove& slots, bool zeroAbove, std::int64_t stop);

// A ranked sample with one value more, read slot by slot without a copy of
// the sample's values: the value takes the slot that ranking it among them
// gives (a 0, or NaN, as the 0 of its sign).
class RankedSampleWithOne {
 public:
  float operator[](std::int64_t i) const;
  std::int64_t Count() const { return base_.Count() + 1; }
  std::int64_t Size() const { return base_.Size(); }
  std::vector<float> Slots() const;
  // Equal to a sample slot by slot (+0 and -0 counting as equal).
  bool operator==(const RankedSample& other) const;

 private:
  friend class RankedSample;
  RankedSampleWithOne(RankedSample base, float value, std::int64_t slot)
      : base_(std::move(base)), value_(value), slot_(slot) {}
  RankedSample base_;
  float value_ = 0.0f;
  std::int64_t slot_ = 1;
};

}  // namespace drainedf
