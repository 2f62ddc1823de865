// Several arrangements judged at once: each slot holds one value per arrangement, in lanes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "tree.hpp"

namespace permsweep {

// Four arrangements' values of one slot; 16 bytes, one SSE register (GCC and clang extension).
using lane = std::int32_t __attribute__((vector_size(16)));
inline constexpr std::size_t lane_width = sizeof(lane) / sizeof(std::int32_t);

// Slots 0 .. 14 of lane_width arrangements; arrangement l is lane l of every slot.
using lane_arrangements = std::array<lane, a>;

// Returns whether every lane of a mask from root_condition is set, that is every arrangement
// passed.
inline bool all_pass(lane mask) {
  std::int32_t all = -1;
  for (std::size_t l = 0; l < lane_width; ++l) {
    all &= mask[l];
  }
  return all != 0;
}

}  // namespace permsweep
