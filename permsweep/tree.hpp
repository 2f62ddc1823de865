// The fifteen-slot tree and its root condition.
#pragma once

#include <array>
#include <cstdint>

namespace permsweep {

inline constexpr std::int32_t n = 4;   // levels of the complete binary tree
inline constexpr std::int32_t a = 15;  // slots, and also the largest label

// Slots 0 .. 14 of the tree, stored level by level: root, 1 .. 2, 3 .. 6, leaves 7 .. 14.
using arrangement = std::array<std::int32_t, a>;

// By value, unlike std::max and std::min, whose references keep slots in memory.
constexpr std::int32_t larger(std::int32_t x, std::int32_t y) { return x < y ? y : x; }
constexpr std::int32_t smaller(std::int32_t x, std::int32_t y) { return y < x ? y : x; }

// Writes "lose" to std::cout; out of line so that the judge inlines to a few comparisons.
void lose();

// Returns 1 when inarray[0] is below a and below max(slot 0, 1, 2, leaf) for every leaf;
// otherwise writes "lose" and returns 0. Requires a readable slots at inarray.
inline std::int32_t mintree(const std::int32_t* inarray) {
  std::int32_t minb = a;
#pragma GCC unroll 8  // with constant slot indices, work shared between arrangements is done once
  for (std::int32_t k = 7; k < a; ++k) {
    const std::int32_t maxc =
        larger(larger(larger(inarray[0], inarray[1]), inarray[2]), inarray[k]);
    minb = smaller(minb, maxc);
  }
  if (inarray[0] < minb) {
    return 1;
  }
  lose();
  return 0;
}

}  // namespace permsweep
