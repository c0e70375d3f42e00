#include "analysis/ranked_sample.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/ranking.h"

namespace drainedf {

RankedSample::RankedSample(const std::vector<float>& values, std::int64_t count,
                           std::int64_t size)
    : count_(std::max<std::int64_t>(count, 0)), size_(std::max<std::int64_t>(size, 0)) {
  const auto have = static_cast<std::size_t>(
      std::min<std::int64_t>(count_, static_cast<std::int64_t>(values.size())));
  for (std::size_t i = 0; i < have; ++i) {
    const float v = values[i];
    if (v > 0.0f) {
      ++positives_;
    } else if (v < 0.0f) {
      ++negatives_;
    } else {
      ++(std::signbit(v) ? minusZeros_ : plusZeros_);
    }
  }
  plusZeros_ += count_ - static_cast<std::int64_t>(have);
  std::vector<float> stored(static_cast<std::size_t>(positives_ + negatives_));
  auto positive = stored.begin();
  auto negative = stored.begin() + positives_;
  for (std::size_t i = 0; i < have; ++i) {
    const float v = values[i];
    if (v > 0.0f) *positive++ = v;
    if (v < 0.0f) *negative++ = v;
  }
  SortLargestFirst(stored.data(), static_cast<std::size_t>(positives_));
  SortLargestFirst(stored.data() + positives_, static_cast<std::size_t>(negatives_));
  values_ = std::make_shared<const std::vector<float>>(std::move(stored));
}

float RankedSample::operator[](std::int64_t i) const {
  if (i < 1 || i >= size_ || i > count_) return 0.0f;
  if (i <= positives_) return (*values_)[static_cast<std::size_t>(i - 1)];
  i -= positives_;
  if (i <= plusZeros_) return 0.0f;
  i -= plusZeros_;
  if (i <= minusZeros_) return -0.0f;
  i -= minusZeros_;
  return Negatives()[i - 1];
}

RankedSample RankedSample::Positives() const {
  RankedSample p;
  p.values_ = values_;
  p.positives_ = positives_;
  p.count_ = positives_;
  p.size_ = positives_ + 2;
  return p;
}

RankedSample RankedSample::With(float value) const {
  RankedSample s = *this;
  ++s.count_;
  if (value == 0.0f || std::isnan(value)) {
    ++(std::signbit(value) ? s.minusZeros_ : s.plusZeros_);
    return s;
  }
  std::vector<float> stored;
  stored.reserve(static_cast<std::size_t>(positives_ + negatives_ + 1));
  const float* begin = values_ ? values_->data() : nullptr;
  const float* end = begin + positives_ + negatives_;
  // Before the first stored value that is smaller; equal values sit
  // together, so their order tells nothing.
  const float* at = std::upper_bound(value > 0.0f ? begin : begin + positives_,
                                     value > 0.0f ? begin + positives_ : end, value,
                                     std::greater<float>());
  stored.insert(stored.end(), begin, at);
  stored.push_back(value);
  stored.insert(stored.end(), at, end);
  ++(value > 0.0f ? s.positives_ : s.negatives_);
  s.values_ = std::make_shared<const std::vector<float>>(std::move(stored));
  return s;
}

std::int64_t RankedSample::FirstSlotNotAbove(float q, std::int64_t limit) const {
  const std::int64_t stop = std::max<std::int64_t>(1, std::min(limit, size_));
  // The slots fall into runs, each sorted largest first: the positive
  // values, the zeros, the negative values, and the slots past the values,
  // which read 0. In each run the first slot not above q is found by halves.
  const auto above = [q](float v) { return v > q; };
  const bool zeroAbove = 0.0f > q;
  const float* positive = values_ ? values_->data() : nullptr;
  std::int64_t slot = 1;
  const float* first = std::partition_point(positive, positive + positives_, above);
  if (first != positive + positives_) return std::min(stop, slot + (first - positive));
  slot += positives_;
  if (plusZeros_ + minusZeros_ > 0) {
    if (!zeroAbove) return std::min(stop, slot);
    slot += plusZeros_ + minusZeros_;
  }
  const float* negative = positive + positives_;
  first = std::partition_point(negative, negative + negatives_, above);
  if (first != negative + negatives_) return std::min(stop, slot + (first - negative));
  slot += negatives_;
  return zeroAbove ? stop : std::min(stop, slot);
}

std::vector<float> RankedSample::Slots() const {
  std::vector<float> slots(static_cast<std::size_t>(size_));
  for (std::int64_t i = 0; i < size_; ++i) slots[static_cast<std::size_t>(i)] = (*this)[i];
  return slots;
}

bool RankedSample::operator==(const RankedSample& o) const {
  if (count_ != o.count_ || size_ != o.size_ || positives_ != o.positives_ ||
      negatives_ != o.negatives_ || plusZeros_ + minusZeros_ != o.plusZeros_ + o.minusZeros_)
    return false;
  const std::size_t stored = static_cast<std::size_t>(positives_ + negatives_);
  return stored == 0 || std::equal(values_->begin(), values_->begin() + static_cast<std::ptrdiff_t>(stored),
                                   o.values_->begin());
}

}  // namespace drainedf
