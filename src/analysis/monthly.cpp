#include "analysis/monthly.h"

#include <algorithm>
#include <cstdint>

#include "analysis/month.h"
#include "analysis/parallel.h"
#include "analysis/ranking.h"

namespace drainedf {
namespace {

// Below this many records per thread, one thread does the work.
constexpr std::int64_t kRecordsPerThread = 1 << 15;

// The design flows of the first `read` records, where record r's month
// (1 to 12) is monthOf(r).
template <typename MonthOf>
std::array<float, 12> DesignFlowsByMonth(std::size_t read, const std::vector<float>& flows, float p,
                                         unsigned threads, const MonthOf& monthOf) {
  const std::int64_t most = static_cast<std::int64_t>(read) / kRecordsPerThread;
  const auto blocks = static_cast<std::size_t>(
      most < 2 ? 1 : std::clamp<std::int64_t>(most, 1, ThreadsOf(threads)));
  const std::size_t block = (read + blocks - 1) / blocks;

  // Each block of records finds its records' months and counts them, the
  // flows that are not 0 apart from the zeros. The months' flows that are
  // not 0 then go to one array, month by month, each month's in file order
  // (block after block), as twelve passes would keep them; a zero needs no
  // place, only its count. The loops keep what they use in locals: the
  // months' stores could alias anything held in memory.
  //   code of a record: its month (0 to 11), plus 12 for a zero flow
  std::vector<std::uint8_t> codes(read);
  std::vector<std::array<std::size_t, 24>> counts(blocks);
  ParallelFor(blocks, blocks, [&](std::size_t b) {
    std::array<std::size_t, 24> count{};
    std::uint8_t* const code = codes.data();
    const float* const flow = flows.data();
    const std::size_t end = std::min(read, (b + 1) * block);
    for (std::size_t r = b * block; r < end; ++r) {
      const auto c = static_cast<std::uint8_t>(monthOf(r) - 1 + (flow[r] == 0.0f ? 12 : 0));
      code[r] = c;
      ++count[c];
    }
    counts[b] = count;
  });
  std::array<std::size_t, 13> start{};
  std::array<std::size_t, 12> zeros{};
  for (std::size_t m = 0; m < 12; ++m) {
    std::size_t at = start[m];
    for (auto& c : counts) {
      const std::size_t here = c[m];
      c[m] = at;
      at += here;
      zeros[m] += c[12 + m];
    }
    start[m + 1] = at;
  }
  std::vector<float> byMonth(start[12]);
  ParallelFor(blocks, blocks, [&](std::size_t b) {
    std::array<std::size_t, 24> place = counts[b];
    const std::uint8_t* const code = codes.data();
    const float* const flow = flows.data();
    float* const to = byMonth.data();
    const std::size_t end = std::min(read, (b + 1) * block);
    for (std::size_t r = b * block; r < end; ++r)
      if (code[r] < 12) to[place[code[r]]++] = flow[r];
  });

  // The pick reads two slots of each month's sample: they are selected,
  // with no month sorted in full.
  std::array<float, 12> design{};
  ParallelFor(12, blocks, [&](std::size_t m) {
    float* const first = byMonth.data() + start[m];
    float* const last = byMonth.data() + start[m + 1];
    const auto positives =
        static_cast<std::int64_t>(std::count_if(first, last, [](float v) { return v > 0.0f; }));
    const NonZeroRun month{first, positives, static_cast<std::int64_t>(zeros[m]),
                           (last - first) - positives};
    const float v = QuantilePickSelecting(month, month.Count(), p);
    design[m] = v < 0.0f ? 0.0f : v;
  });
  return design;
}

// The records that the passes read: the first Ik - 1 of those held.
std::size_t RecordsRead(std::int64_t Ik, std::size_t held) {
  return static_cast<std::size_t>(
      std::clamp<std::int64_t>(Ik - 1, 0, static_cast<std::int64_t>(held)));
}

}  // namespace

std::array<float, 12> MonthlyDesignFlows(const std::vector<float>& dates,
                                         const std::vector<float>& flows, std::int64_t Ik, float p,
                                         const MonthEndTable& MonthEnd, unsigned threads) {
  const MonthFinder monthOf(MonthEnd);
  const float* const date = dates.data();
  return DesignFlowsByMonth(RecordsRead(Ik, std::min(dates.size(), flows.size())), flows, p,
                            threads, [&monthOf, date](std::size_t r) { return monthOf(date[r]); });
}

std::array<float, 12> MonthlyDesignFlows(const PlotSnapshot& file, std::int64_t Ik, float p,
                                         const MonthEndTable& MonthEnd, unsigned threads) {
  const std::size_t held = std::min(file.dates.size(), file.flows.size());
  if (HasMonthsFoundWith(file, MonthEnd)) {
    const std::uint8_t* const month = file.months.data();
    return DesignFlowsByMonth(RecordsRead(Ik, held), file.flows, p, threads,
                              [month](std::size_t r) { return month[r]; });
  }
  if (!file.days.empty())
    return DesignFlowsByMonth(RecordsRead(Ik, held), file.flows, p, threads,
                              [&](std::size_t r) { return MonthOfRecord(file, r, MonthEnd); });
  // A plot file's records: FindMonth of their dates.
  const MonthFinder monthOf(MonthEnd);
  const float* const date = file.dates.data();
  return DesignFlowsByMonth(RecordsRead(Ik, held), file.flows, p, threads,
                            [&monthOf, date](std::size_t r) { return monthOf(date[r]); });
}

}  // namespace drainedf
