// The Shell sort with gaps of half the one before, step by step, as the
// reference that the fast sort behind shelsort must agree with.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace drainedf::reference {

inline void ShellSortLargestFirst(std::vector<float>& V, std::int64_t n) {
  float gap = static_cast<float>(1.5 * static_cast<double>(n));
  for (;;) {
    gap = static_cast<float>(static_cast<std::int64_t>(gap / 2.0f));
    if (gap == 0.0f) return;
    const auto g = static_cast<std::int64_t>(gap);
    const std::int64_t bound = n - g;
    for (std::int64_t i = 1; i <= bound; ++i) {
      std::int64_t j = i;
      while (j > 0) {
        const std::int64_t k = j + g;
        if (V[j] >= V[k]) break;
        std::swap(V[j], V[k]);
        j -= g;
      }
    }
  }
}

}  // namespace drainedf::reference
