// The uniform real draw: two engine words turned into one double, rounded once.
#pragma once

#include <cstdint>

namespace unifdraw {

// Uniform doubles between lower and upper. Unlike the standard library's distribution it never
// moves a result that rounds up to the upper bound back below it: 1.0 is a possible draw.
struct uniform_dist {
  double lower = 0.0;
  double upper = 1.0;

  // Returns S / 2^64 scaled to the bounds, where S = u1 + u2 * 2^32 is rounded once to double
  // and u1 is drawn before u2; draws exactly two words from mt.
  template <class Engine>
  double operator()(Engine& mt) const {
    const auto u1 = static_cast<std::uint64_t>(static_cast<std::uint32_t>(mt()));
    const auto u2 = static_cast<std::uint64_t>(static_cast<std::uint32_t>(mt()));
    // The 64-bit integer is exact, so its conversion is the only rounding; 2^-64 scales exactly.
    const double q = static_cast<double>(u1 | (u2 << 32)) * 0x1p-64;
    return q * (upper - lower) + lower;
  }
};

}  // namespace unifdraw
