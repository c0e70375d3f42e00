// The radix sort behind the large sorts: linear in the count, and shared
// among threads for the largest samples with the same result.
#pragma once

#include <cstddef>

namespace drainedf {

// The n values from `values` on, largest first, in three passes of 11 bits
// over keys that order the floats (-0 after +0). On up to `threads` threads
// (0: the usable cores) when n is large enough to gain; the values come out
// the same.
void RadixSortLargestFirst(float* values, std::size_t n, unsigned threads = 1);

}  // namespace drainedf
