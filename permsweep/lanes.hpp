// Several arrangements judged at once: each slot holds one value per arrangement, in lanes. This
// is the one place that says how a lane is laid out and which element-wise operations it has.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "tree.hpp"

// Compiler vectors where the compiler has them and a constant shuffle (GCC and clang); a plain
// struct with the same operations elsewhere (MSVC), or when PERMSWEEP_PORTABLE_LANES asks for it.
#if !defined(PERMSWEEP_PORTABLE_LANES) && defined(__has_attribute) && defined(__has_builtin)
#if __has_attribute(vector_size) && \
    (__has_builtin(__builtin_shufflevector) || __has_builtin(__builtin_shuffle))
#define PERMSWEEP_VECTOR_LANES 1
#endif
#endif

namespace permsweep {

inline constexpr std::size_t lane_width = 4;

#ifdef PERMSWEEP_VECTOR_LANES

inline constexpr bool vector_lanes = true;

// Four arrangements' values of one slot: one 16-byte SSE or NEON register. Comparisons give
// masks (-1 true, 0 false) and ?: selects lane by lane.
using lane = std::int32_t __attribute__((vector_size(lane_width * sizeof(std::int32_t))));

// Returns lane l = pick[l] of the eight values low[0 .. 3], high[0 .. 3].
template <int... pick>
lane shuffle(lane low, lane high) {
  static_assert(sizeof...(pick) == lane_width, "one pick per lane");
#if __has_builtin(__builtin_shufflevector)
  return __builtin_shufflevector(low, high, pick...);
#else  // GCC before 12 has only its own spelling, with the picks as a vector
  return __builtin_shuffle(low, high, lane{pick...});
#endif
}

#else

inline constexpr bool vector_lanes = false;

// Four arrangements' values of one slot, in standard C++; optimizers turn the element loops into
// vector instructions where they can.
struct alignas(16) lane {
  std::array<std::int32_t, lane_width> v;

  constexpr std::int32_t& operator[](std::size_t l) { return v[l]; }
  constexpr std::int32_t operator[](std::size_t l) const { return v[l]; }
};

// Returns op applied lane by lane: lane l of the result is op(x[l], y[l]).
template <class Op>
constexpr lane each_lane(lane x, lane y, Op op) {
  for (std::size_t l = 0; l < lane_width; ++l) {
    x[l] = op(x[l], y[l]);
  }
  return x;
}

// The operations compiler vectors have and root_condition and the walk use; comparisons give
// masks (-1 true, 0 false), and larger and smaller stand in for ?: on a whole lane.
constexpr lane operator+(lane x, std::int32_t y) {
  return each_lane(x, x, [y](std::int32_t e, std::int32_t) { return e + y; });
}
constexpr lane operator<(lane x, lane y) {
  return each_lane(x, y, [](std::int32_t p, std::int32_t q) { return p < q ? -1 : 0; });
}
constexpr lane& operator&=(lane& x, lane y) {
  return x = each_lane(x, y, [](std::int32_t p, std::int32_t q) { return p & q; });
}
constexpr lane larger(lane x, lane y) { return each_lane(x, y, larger<std::int32_t>); }
constexpr lane smaller(lane x, lane y) { return each_lane(x, y, smaller<std::int32_t>); }

// Returns lane l = pick[l] of the eight values low[0 .. 3], high[0 .. 3].
template <int... pick>
constexpr lane shuffle(lane low, lane high) {
  static_assert(sizeof...(pick) == lane_width, "one pick per lane");
  const std::array<std::int32_t, 2 * lane_width> both{low[0],  low[1],  low[2],  low[3],
                                                      high[0], high[1], high[2], high[3]};
  return lane{{both[pick]...}};
}

#endif

// Returns a lane with v in every lane.
inline lane broadcast(std::int32_t v) { return lane{} + v; }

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
