// Several arrangements judged at once: each slot holds one value per arrangement, in lanes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "tree.hpp"

// Compiler vectors where the target has a vector unit; elsewhere GCC would spill them lane by lane.
#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__ALTIVEC__) || defined(__VX__) || \
    defined(__mips_msa) || defined(__riscv_vector) || defined(__loongarch_sx) ||           \
    defined(__wasm_simd128__)
#define PERMSWEEP_VECTOR_UNIT 1
#endif
// The compiler must have vectors and a constant shuffle (GCC, clang); MSVC takes the struct lanes.
#if defined(PERMSWEEP_VECTOR_UNIT) && defined(__has_attribute) && defined(__has_builtin)
#if __has_attribute(vector_size) && \
    (__has_builtin(__builtin_shufflevector) || __has_builtin(__builtin_shuffle))
#define PERMSWEEP_VECTOR_LANES 1
#endif
#endif

namespace permsweep {

#ifdef PERMSWEEP_VECTOR_LANES
inline constexpr bool vector_lanes = true;

// GCC takes a vector size only from a constant, not from a template parameter.
template <std::size_t W>
struct vector_of;
template <>
struct vector_of<4> {
  using type = std::int32_t __attribute__((vector_size(16)));
};
template <>
struct vector_of<8> {
  using type = std::int32_t __attribute__((vector_size(32)));
};
template <>
struct vector_of<16> {
  using type = std::int32_t __attribute__((vector_size(64)));
};
#else
inline constexpr bool vector_lanes = false;
#endif

// One slot's values in W = 4, 8 or 16 arrangements; a Tag of internal linkage keeps copies apart.
template <std::size_t W, class Tag = void>
struct lane {
  static_assert(W == 4 || W == 8 || W == 16, "4, 8 or 16 lanes");
#ifdef PERMSWEEP_VECTOR_LANES
  // Comparisons give masks (-1 true, 0 false) and ?: selects lane by lane.
  using values = typename vector_of<W>::type;
  values v;
#else
  alignas(W * sizeof(std::int32_t)) std::int32_t v[W];
#endif

  constexpr std::int32_t operator[](std::size_t l) const { return v[l]; }
  constexpr void set(std::size_t l, std::int32_t value) { v[l] = value; }
};

#ifdef PERMSWEEP_VECTOR_LANES

template <std::size_t W, class Tag>
lane<W, Tag> operator+(const lane<W, Tag>& x, std::int32_t y) {
  return {x.v + y};
}
template <std::size_t W, class Tag>
lane<W, Tag> operator<(const lane<W, Tag>& x, const lane<W, Tag>& y) {
  return {x.v < y.v};
}
template <std::size_t W, class Tag>
lane<W, Tag>& operator&=(lane<W, Tag>& x, const lane<W, Tag>& y) {
  x.v &= y.v;
  return x;
}
template <std::size_t W, class Tag>
lane<W, Tag> larger(const lane<W, Tag>& x, const lane<W, Tag>& y) {
  return {x.v < y.v ? y.v : x.v};
}
template <std::size_t W, class Tag>
lane<W, Tag> smaller(const lane<W, Tag>& x, const lane<W, Tag>& y) {
  return {y.v < x.v ? y.v : x.v};
}

// Returns lane l = pick[l] of the 2 W values low[0 .. W - 1], high[0 .. W - 1].
template <int... pick, std::size_t W, class Tag>
lane<W, Tag> shuffle(const lane<W, Tag>& low, const lane<W, Tag>& high) {
  static_assert(sizeof...(pick) == W, "one pick per lane");
#if __has_builtin(__builtin_shufflevector)
  return {__builtin_shufflevector(low.v, high.v, pick...)};
#else  // GCC before 12 has only its own spelling, with the picks as a vector
  return {__builtin_shuffle(low.v, high.v, typename lane<W, Tag>::values{pick...})};
#endif
}

#else

// Returns op(x[l], y[l]) in each lane l, spelled out: optimizers vectorize it better than a loop.
template <std::size_t W, class Tag, class Op>
constexpr lane<W, Tag> each_lane(const lane<W, Tag>& x, const lane<W, Tag>& y, Op op) {
  const auto apply = [&]<std::size_t... l>(std::index_sequence<l...> /*lanes*/) {
    return lane<W, Tag>{{op(x.v[l], y.v[l])...}};
  };
  return apply(std::make_index_sequence<W>{});
}

// The operations compiler vectors have; larger and smaller stand in for ?: on a whole lane.
template <std::size_t W, class Tag>
constexpr lane<W, Tag> operator+(const lane<W, Tag>& x, std::int32_t y) {
  return each_lane(x, x, [y](std::int32_t e, std::int32_t) { return e + y; });
}
template <std::size_t W, class Tag>
constexpr lane<W, Tag> operator<(const lane<W, Tag>& x, const lane<W, Tag>& y) {
  return each_lane(x, y, [](std::int32_t p, std::int32_t q) { return p < q ? -1 : 0; });
}
template <std::size_t W, class Tag>
constexpr lane<W, Tag>& operator&=(lane<W, Tag>& x, const lane<W, Tag>& y) {
  return x = each_lane(x, y, [](std::int32_t p, std::int32_t q) { return p & q; });
}
// Not the scalar larger and smaller, whose instances would be shared between levels.
template <std::size_t W, class Tag>
constexpr lane<W, Tag> larger(const lane<W, Tag>& x, const lane<W, Tag>& y) {
  return each_lane(x, y, [](std::int32_t p, std::int32_t q) { return p < q ? q : p; });
}
template <std::size_t W, class Tag>
constexpr lane<W, Tag> smaller(const lane<W, Tag>& x, const lane<W, Tag>& y) {
  return each_lane(x, y, [](std::int32_t p, std::int32_t q) { return q < p ? q : p; });
}

// Returns lane l = pick[l] of the 2 W values low[0 .. W - 1], high[0 .. W - 1].
template <int... pick, std::size_t W, class Tag>
constexpr lane<W, Tag> shuffle(const lane<W, Tag>& low, const lane<W, Tag>& high) {
  static_assert(sizeof...(pick) == W, "one pick per lane");
  return {{(pick < static_cast<int>(W) ? low.v[pick] : high.v[pick % W])...}};
}

#endif

// Returns a lane with v in every lane.
template <std::size_t W, class Tag>
lane<W, Tag> broadcast(std::int32_t v) {
  return lane<W, Tag>{} + v;
}

// Sets low, then high, to the n values at first; lanes past them hold values no shuffle picks.
template <std::size_t n, std::size_t W, class Tag>
void load(const std::int32_t* first, lane<W, Tag>& low, lane<W, Tag>& high) {
  static_assert(n >= 1 && n <= 2 * W, "the values fit the two lanes");
// From scalars for NEON: GCC shuffles loaded AArch64 vectors by table lookups. Under SVE the
// scalars become an insert per lane, so SVE's vectors are loaded at once as x86's are.
#if defined(__aarch64__) && !defined(__ARM_FEATURE_SVE)
  const auto from_scalars = [&]<std::size_t... l>(std::index_sequence<l...> /*lanes*/) {
    low = lane<W, Tag>{{first[l < n ? l : n - 1]...}};
    high = lane<W, Tag>{{first[W + l < n ? W + l : n - 1]...}};
  };
  from_scalars(std::make_index_sequence<W>{});
#else  // loaded at once: GCC puts scalars into every shuffle of x86 vectors built from them
  std::int32_t padded[2 * W] = {};
  std::memcpy(padded, first, n * sizeof(std::int32_t));
  std::memcpy(&low.v, padded, sizeof low.v);
  std::memcpy(&high.v, padded + W, sizeof high.v);
#endif
}

// Returns whether every lane of a mask from root_condition is set: every arrangement passed.
template <std::size_t W, class Tag>
bool all_pass(const lane<W, Tag>& mask) {
  std::int32_t all = -1;
  for (std::size_t l = 0; l < W; ++l) {
    all &= mask[l];
  }
  return all != 0;
}

}  // namespace permsweep
