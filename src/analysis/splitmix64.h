// SplitMix64: a 64-bit generator whose every output follows from its state
// by a fixed mix, so that a draw is the same on every machine and thread.
#pragma once

#include <cstdint>

namespace drainedf {

// The compilers' 128-bit unsigned integer (an extension of the language).
__extension__ using Uint128 = unsigned __int128;

class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t state) : state_(state) {}

  // The next output: the state moves on by the golden-ratio constant (mod
  // 2^64) and is mixed.
  std::uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // An index below n from the next output u: floor(u * n / 2^64), the high
  // 64 bits of the 128-bit product.
  std::uint64_t Below(std::uint64_t n) {
    return static_cast<std::uint64_t>((static_cast<Uint128>(Next()) * n) >> 64);
  }

 private:
  std::uint64_t state_;
};

}  // namespace drainedf
