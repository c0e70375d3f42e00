#include "analysis/monthly.h"

#include <algorithm>

#include "analysis/month.h"
#include "analysis/ranking.h"

namespace drainedf {

std::array<float, 12> MonthlyDesignFlows(const std::vector<float>& dates,
                                         const std::vector<float>& flowsInInches,
                                         std::int64_t Ik, float p,
                                         const MonthEndTable& MonthEnd) {
  const std::int64_t read = std::clamp<std::int64_t>(
      Ik - 1, 0, static_cast<std::int64_t>(dates.size()));
  // One bucket per month, slot 0 left clear as the samples need.
  std::array<std::vector<float>, 12> samples;
  for (auto& s : samples) s.push_back(0.0f);
  for (std::int64_t r = 0; r < read; ++r) {
    const auto i = static_cast<std::size_t>(r);
    samples[static_cast<std::size_t>(FindMonth(dates[i], MonthEnd) - 1)]
        .push_back(flowsInInches[i]);
  }
  std::array<float, 12> flows{};
  for (std::size_t m = 0; m < 12; ++m) {
    auto& sample = samples[m];
    const auto count = static_cast<std::int64_t>(sample.size()) - 1;
    sample.push_back(0.0f);  // slot count + 1
    shelsort(sample, count);
    const float v = QuantilePick(sample, count, p);
    flows[m] = v < 0.0f ? 0.0f : v;
  }
  return flows;
}

}  // namespace drainedf
