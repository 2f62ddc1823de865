// One row of the level table: whole blocks judged in its lanes, built with its instruction set.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "block.hpp"
#include "level_entries.hpp"

namespace permsweep {
namespace {

// Of internal linkage, so that everything instantiated for this row stays in its object.
struct this_level {};
using level_lane = lane<PERMSWEEP_LANES, this_level>;

// Forced inline where flattening stops short (clang with struct lanes), so groups share work.
#if __has_cpp_attribute(gnu::always_inline)
#define PERMSWEEP_INLINE [[gnu::always_inline]] inline
#else
#define PERMSWEEP_INLINE inline
#endif

#if defined(__wasm_simd128__)
// V8 keeps few values of a flattened block in registers and LLVM shares few of its minima, so the
// wasm block is judged by runs of 24 arrangements, which share slots 9 and 10 and whose other four
// tail values pair up in six ways: each arrangement's minimum is that of its two pairs' minima.
static_assert(PERMSWEEP_LANES == 4, "four lanes hold four pairs");
constexpr std::size_t run_size = 24;
constexpr std::array<std::array<std::size_t, 2>, 6> pairs{
    {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};

// Returns which ascending tail value slot 9 + k holds in run r's first arrangement.
constexpr int run_value(std::size_t r, std::size_t k) { return orders[r * run_size][k]; }

// Returns the index in pairs of the positions of tail values x and y among run r's last four.
constexpr int pair_index(std::size_t r, std::uint8_t x, std::uint8_t y) {
  std::array<std::size_t, 2> at{};
  for (std::size_t k = 0; k < 4; ++k) {
    at[0] = run_value(r, 2 + k) == x ? k : at[0];
    at[1] = run_value(r, 2 + k) == y ? k : at[1];
  }
  std::sort(at.begin(), at.end());
  return static_cast<int>(std::find(pairs.begin(), pairs.end(), at) - pairs.begin());
}

// Returns tail value `side` of pairs 4 * half .. 4 * half + 3 of run r (the last two repeated).
template <std::size_t r, std::size_t half, std::size_t side>
PERMSWEEP_INLINE level_lane pair_side(level_lane low, level_lane high) {
  const auto pick = [&]<std::size_t... l>(std::index_sequence<l...> /*lanes*/) {
    return shuffle<run_value(r, 2 + pairs[std::min<std::size_t>(4 * half + l, 5)][side])...>(low,
                                                                                             high);
  };
  return pick(std::make_index_sequence<4>{});
}

// Returns tail value j of run r in every lane.
template <std::size_t r, std::size_t j>
PERMSWEEP_INLINE level_lane run_slot(level_lane low, level_lane high) {
  constexpr int pick = run_value(r, j);
  return shuffle<pick, pick, pick, pick>(low, high);
}

// Returns the minima of slots 11, 12 (side 0) or 13, 14 (side 1) in group g of run r.
template <std::size_t r, std::size_t g, std::size_t side>
PERMSWEEP_INLINE level_lane pair_minima(level_lane first, level_lane second) {
  const auto pick = [&]<std::size_t... l>(std::index_sequence<l...> /*lanes*/) {
    return shuffle<pair_index(r, orders[r * run_size + 4 * g + l][2 + 2 * side],
                              orders[r * run_size + 4 * g + l][3 + 2 * side])...>(first, second);
  };
  return pick(std::make_index_sequence<4>{});
}

// Returns the mask of run r's arrangements where the root is below their minimum; low and high
// hold the tail values raised to the maximum of slots 0 .. 2, cap the minimum of the fixed slots.
template <std::size_t r>
PERMSWEEP_INLINE level_lane run_passes(level_lane root, level_lane cap, level_lane low,
                                       level_lane high) {
  const level_lane shared =
      smaller(smaller(cap, run_slot<r, 0>(low, high)), run_slot<r, 1>(low, high));
  const level_lane first =
      smaller(shared, smaller(pair_side<r, 0, 0>(low, high), pair_side<r, 0, 1>(low, high)));
  const level_lane second =
      smaller(shared, smaller(pair_side<r, 1, 0>(low, high), pair_side<r, 1, 1>(low, high)));
  const auto groups_pass = [&]<std::size_t... g>(std::index_sequence<g...> /*groups*/) {
    level_lane passed = broadcast<4, this_level>(-1);
    ((passed &=
      root < smaller(pair_minima<r, g, 0>(first, second), pair_minima<r, g, 1>(first, second))),
     ...);
    return passed;
  };
  return groups_pass(std::make_index_sequence<run_size / 4>{});
}

// Returns root_condition's verdict on every arrangement of the block from slots, a run at a time.
bool runs_pass(const std::int32_t* slots) {
  const level_lane root = broadcast<4, this_level>(slots[0]);
  const level_lane top =
      larger(larger(root, broadcast<4, this_level>(slots[1])), broadcast<4, this_level>(slots[2]));
  const level_lane cap =
      smaller(smaller(broadcast<4, this_level>(a), larger(top, broadcast<4, this_level>(slots[7]))),
              larger(top, broadcast<4, this_level>(slots[8])));
  level_lane low{};
  level_lane high{};
  load<tail_slots>(slots + first_tail_slot, low, high);
  low = larger(top, low);
  high = larger(top, high);
  const auto runs_pass_all = [&]<std::size_t... r>(std::index_sequence<r...> /*runs*/) {
    level_lane passed = broadcast<4, this_level>(-1);
    ((passed &= run_passes<r>(root, cap, low, high)), ...);
    return all_pass(passed);
  };
  return runs_pass_all(std::make_index_sequence<block_size / run_size>{});
}
#else
struct mintree_lanes {
  PERMSWEEP_INLINE level_lane operator()(const level_lane* slots) const {
    return root_condition(slots);
  }
};
#endif

}  // namespace

template <>
bool entries::judge_blocks<PERMSWEEP_ROW>(const std::int32_t* slots) {
#if defined(__wasm_simd128__)
  return runs_pass(slots);
#else
  mintree_lanes judge;
  return block_passes<PERMSWEEP_LANES, this_level>(slots, judge);
#endif
}

}  // namespace permsweep
