/*
 * Answers rank and count questions about a resampled record without building or sorting it. The
 * season's flows are sorted once, largest first, each tagged with its block; zeros stay out of
 * that list and are only counted, by sign. A sample adds the number of times each block was drawn,
 * and its queries walk the shared list, weighting each flow by that number. One record can be left
 * out, which takes one copy from the last flow of its block.
 */
#include "analysis/drawn_flows.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace drainedf {
namespace {

// A key whose order is the flows' order, +0 above -0.
std::uint32_t OrderKey(float v) {
  const auto u = std::bit_cast<std::uint32_t>(v);
  // Flipping a negative's bits reverses their order, and setting the top bit puts the others above
  // them: -2 gives 0x3FFFFFFF, -1 gives 0x407FFFFF and 1 gives 0xBF800000.
  return (u & 0x80000000u) != 0 ? ~u : (u | 0x80000000u);
}

void Count(FlowRuns& runs, float v) {
  if (v > 0.0f) {
    ++runs.positives;
  } else if (v < 0.0f) {
    ++runs.negatives;
  } else if (std::signbit(v)) {
    ++runs.minusZeros;
  } else {
    ++runs.plusZeros;
  }
}

void LeaveOut(FlowRuns& runs, float v) {
  if (v > 0.0f) {
    --runs.positives;
  } else if (v < 0.0f) {
    --runs.negatives;
  } else if (std::signbit(v)) {
    --runs.minusZeros;
  } else {
    --runs.plusZeros;
  }
}

void Place(BlockFlows& to, std::uint32_t block, float v, bool last) {
  // Taken before the push, so it is the index that this flow is about to get.
  if (last) to.lastAt[block] = static_cast<std::int64_t>(to.values.size());
  if (v > 0.0f) ++to.positives;
  to.values.push_back(v);
  to.blocks.push_back(block);
}

}  // namespace

DrawnFlows::DrawnFlows(const PlotSnapshot& file, const YearBlocks& blocks,
                       const MonthEndTable& MonthEnd, const Season& season) {
  const std::size_t B = blocks.Count();
  const auto records = static_cast<std::size_t>(file.RecordCount());
  all_.runs.assign(B, {});
  all_.lastAt.assign(B, -1);
  for (BlockFlows& m : months_) {
    m.runs.assign(B, {});
    m.lastAt.assign(B, -1);
  }
  records_.assign(B, 0);
  lastMonth_.assign(B, 0);
  lastFlow_.assign(B, 0.0f);
  // Months run from 1 to 12, which leaves 0 free to mark records outside the season.
  constexpr std::uint8_t kOutside = 0;
  std::vector<std::uint32_t> blockOf(records);
  std::vector<std::uint8_t> monthOf(records, kOutside);
  constexpr auto kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> lastRecord(B, kNone);
  std::array<std::size_t, 12> notZero{};
  for (std::size_t b = 0; b < B; ++b) {
    firstRun_.push_back(runs_.size());
    for (const RecordRun& run : blocks.RunsOf(b)) {
      for (std::size_t i = run.first; i < run.last; ++i) {
        const auto month = static_cast<std::uint8_t>(MonthOfRecord(file, i, MonthEnd));
        if (!season.Contains(month)) continue;
        // The season's records in runs of consecutive records.
        if (runs_.size() > firstRun_.back() && runs_.back().last == i) {
          ++runs_.back().last;
        } else {
          runs_.push_back({i, i + 1});
        }
        const float v = file.flows[i];
        blockOf[i] = static_cast<std::uint32_t>(b);
        monthOf[i] = month;
        Count(all_.runs[b], v);
        Count(months_[month - 1].runs[b], v);
        if (v != 0.0f) ++notZero[month - 1];
        ++records_[b];
        lastRecord[b] = i;
      }
    }
    // A block with no record in the season keeps month 0 and flow 0.
    if (lastRecord[b] != kNone) {
      lastMonth_[b] = monthOf[lastRecord[b]];
      lastFlow_[b] = file.flows[lastRecord[b]];
    }
  }
  firstRun_.push_back(runs_.size());

  // The flows that are not 0, largest first; each month's in the same order.
  struct Entry {
    std::uint32_t key;
    std::uint32_t record;
  };
  std::vector<Entry> order;
  order.reserve(records);
  for (std::size_t i = 0; i < records; ++i)
    if (monthOf[i] != kOutside && file.flows[i] != 0.0f)
      order.push_back({OrderKey(file.flows[i]), static_cast<std::uint32_t>(i)});
  // Equal flows go by record number, so the order is fully determined although std::sort is not
  // stable.
  std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key > b.key : a.record < b.record;
  });
  all_.values.reserve(order.size());
  all_.blocks.reserve(order.size());
  for (std::size_t m = 0; m < 12; ++m) {
    months_[m].values.reserve(notZero[m]);
    months_[m].blocks.reserve(notZero[m]);
  }
  for (const Entry& e : order) {
    const std::uint32_t b = blockOf[e.record];
    const float v = file.flows[e.record];
    const bool last = e.record == lastRecord[b];
    // Flows arrive largest first, so the positives fill the front of each list and the negatives
    // follow from index `positives` on.
    Place(all_, b, v, last);
    Place(months_[monthOf[e.record] - 1], b, v, last);
  }
}

std::span<const RecordRun> DrawnFlows::RunsOf(std::size_t block) const {
  return std::span<const RecordRun>(runs_).subspan(firstRun_[block],
                                                   firstRun_[block + 1] - firstRun_[block]);
}

DrawnSample::DrawnSample(const BlockFlows& flows, std::span<const std::uint32_t> draws,
                         std::span<const std::uint32_t> times,
                         const std::optional<LeftOut>& leftOut, bool signedZeros)
    : flows_(flows), times_(times) {
  // A block drawn twice appears twice in `draws` and is added twice; `times` must hold the same
  // draws as counts per block.
  for (const std::uint32_t d : draws) {
    const FlowRuns& r = flows.runs[d];
    runs_.positives += r.positives;
    runs_.plusZeros += r.plusZeros;
    runs_.minusZeros += r.minusZeros;
    runs_.negatives += r.negatives;
  }
  if (leftOut) {
    LeaveOut(runs_, leftOut->flow);
    // A zero has no place in the sorted list, so leaving one out changes the counts alone.
    if (leftOut->flow != 0.0f) skip_ = flows.lastAt[leftOut->block];
  }
  if (!signedZeros) {
    runs_.plusZeros += runs_.minusZeros;
    runs_.minusZeros = 0;
  }
}

void DrawnSample::Read(std::span<const std::int64_t> slots, std::span<float> values) const {
  const std::int64_t P = runs_.positives;
  const std::int64_t zeros = runs_.plusZeros + runs_.minusZeros;
  const std::int64_t C = runs_.Count();
  const float* const value = flows_.values.data();
  const std::uint32_t* const block = flows_.blocks.data();
  const std::uint32_t* const times = times_.data();
  const std::int64_t skip = skip_;
  std::int64_t seen = 0;
  std::int64_t at = 0;
  // Slots count from 1: positives, +0, -0, then negatives. The walk never goes back, so the slots
  // must be in ascending order; a repeated slot reads the same value again.
  for (std::size_t j = 0; j < slots.size(); ++j) {
    const std::int64_t s = slots[j];
    if (s < 1 || s > C || (s > P && s <= P + runs_.plusZeros)) {
      values[j] = 0.0f;  // past the flows, or a +0
    } else if (s > P && s <= P + zeros) {
      values[j] = -0.0f;
    } else {
      // The rank of the slot among the flows that are not 0.
      const std::int64_t rank = s <= P ? s : s - zeros;
      // With values {9, 4, -2} of blocks {0, 1, 0}, times {2, 1} and one +0 in block 1, slot 3 has
      // rank 3: 9 brings `seen` to 2, 4 brings it to 3, and 4 is read. Slot 5 has rank 4 and reads
      // -2. Blocks not drawn add nothing.
      while (seen < rank) {
        seen += static_cast<std::int64_t>(times[block[at]]) - (at == skip ? 1 : 0);
        ++at;
      }
      // `at` has already moved past the flow that reached the rank.
      values[j] = value[at - 1];
    }
  }
}

std::int64_t DrawnSample::CountAbove(float q, std::size_t from, std::size_t to) const {
  std::int64_t above = 0;
  // Stops at the first flow not above q, which is right only because the values descend.
  for (std::size_t at = from; at < to && flows_.values[at] > q; ++at)
    above += static_cast<std::int64_t>(times_[flows_.blocks[at]])
             - (static_cast<std::int64_t>(at) == skip_ ? 1 : 0);
  return above;
}

std::int64_t DrawnSample::PositivesAbove(float q) const {
  // flows_.positives counts list entries, each once however often its block was drawn;
  // runs_.positives counts the drawn copies.
  return CountAbove(q, 0, flows_.positives);
}

std::int64_t DrawnSample::NegativesAbove(float q) const {
  // Gives 0 for a q of 0 or more. Zeros are in neither count, so a caller with a negative q has to
  // add them.
  return CountAbove(q, flows_.positives, flows_.values.size());
}

}  // namespace drainedf
