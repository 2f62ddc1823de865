// The fifteen-slot tree and its root condition.
#pragma once

#include <array>
#include <cstdint>

// Unrolled, the leaf loop has constant slot indices, so shared work is done once; not for MSVC.
#if defined(__GNUC__)
#define PERMSWEEP_UNROLL_LEAVES _Pragma("GCC unroll 8")
#else
#define PERMSWEEP_UNROLL_LEAVES
#endif

namespace permsweep {

inline constexpr std::int32_t n = 4;   // levels of the complete binary tree
inline constexpr std::int32_t a = 15;  // slots, and also the largest label

// Returns k! reduced modulo 2^32.
constexpr std::uint32_t factorial_mod_2_32(std::uint32_t k) {
  std::uint32_t f = 1;
  for (std::uint32_t i = 2; i <= k; ++i) {
    f *= i;  // unsigned, so the product wraps instead of overflowing
  }
  return f;
}

// Slots 0 .. 14 of the tree, stored level by level: root, 1 .. 2, 3 .. 6, leaves 7 .. 14.
using arrangement = std::array<std::int32_t, a>;

// By value, unlike std::max and std::min, whose references keep slots in memory.
template <class T>
constexpr T larger(T x, T y) {
  return x < y ? y : x;
}
template <class T>
constexpr T smaller(T x, T y) {
  return y < x ? y : x;
}

// Returns slot 0 < a and < max(slots 0, 1, 2, k) for each leaf k; requires inarray[0 .. 14].
template <class T>
constexpr auto root_condition(const T* inarray) {
  T minb = T{} + a;  // a, in every lane
  PERMSWEEP_UNROLL_LEAVES
  for (std::int32_t k = 7; k < a; ++k) {
    const T maxc = larger(larger(larger(inarray[0], inarray[1]), inarray[2]), inarray[k]);
    minb = smaller(minb, maxc);
  }
  return inarray[0] < minb;
}

// Writes "lose" to std::cout; out of line so that the judge inlines to a few comparisons.
void lose();

// Returns 1 where root_condition holds, else writes "lose", returns 0; requires inarray[0 .. 14].
inline std::int32_t mintree(const std::int32_t* inarray) {
  if (root_condition(inarray)) {
    return 1;
  }
  lose();
  return 0;
}

}  // namespace permsweep
