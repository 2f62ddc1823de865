// A block judged by runs of 24 arrangements, for a level whose compiler keeps few of a flattened
// block's values in registers (V8 for WebAssembly) or shares few of its minima (LLVM). A run's
// arrangements share slots 9 and 10, and their other four tail values pair up in six ways: each
// arrangement's minimum is that of its two pairs' minima.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "block.hpp"

namespace permsweep::runs {

inline constexpr std::size_t run_size = 24;
inline constexpr std::array<std::array<std::size_t, 2>, 6> pairs{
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
template <std::size_t r, std::size_t half, std::size_t side, class Tag>
PERMSWEEP_INLINE lane<4, Tag> pair_side(lane<4, Tag> low, lane<4, Tag> high) {
  const auto pick = [&]<std::size_t... l>(std::index_sequence<l...> /*lanes*/) {
    return shuffle<run_value(r, 2 + pairs[std::min<std::size_t>(4 * half + l, 5)][side])...>(low,
                                                                                             high);
  };
  return pick(std::make_index_sequence<4>{});
}

// Returns tail value j of run r in every lane.
template <std::size_t r, std::size_t j, class Tag>
PERMSWEEP_INLINE lane<4, Tag> run_slot(lane<4, Tag> low, lane<4, Tag> high) {
  constexpr int pick = run_value(r, j);
  return shuffle<pick, pick, pick, pick>(low, high);
}

// Returns the minima of slots 11, 12 (side 0) or 13, 14 (side 1) in group g of run r.
template <std::size_t r, std::size_t g, std::size_t side, class Tag>
PERMSWEEP_INLINE lane<4, Tag> pair_minima(lane<4, Tag> first, lane<4, Tag> second) {
  const auto pick = [&]<std::size_t... l>(std::index_sequence<l...> /*lanes*/) {
    return shuffle<pair_index(r, orders[r * run_size + 4 * g + l][2 + 2 * side],
                              orders[r * run_size + 4 * g + l][3 + 2 * side])...>(first, second);
  };
  return pick(std::make_index_sequence<4>{});
}

// Returns the mask of run r's arrangements where the root is below their minimum; low and high
// hold the tail values raised to the maximum of slots 0 .. 2, cap the minimum of the fixed slots.
template <std::size_t r, class Tag>
PERMSWEEP_INLINE lane<4, Tag> run_passes(lane<4, Tag> root, lane<4, Tag> cap, lane<4, Tag> low,
                                         lane<4, Tag> high) {
  const lane<4, Tag> shared =
      smaller(smaller(cap, run_slot<r, 0>(low, high)), run_slot<r, 1>(low, high));
  const lane<4, Tag> first =
      smaller(shared, smaller(pair_side<r, 0, 0>(low, high), pair_side<r, 0, 1>(low, high)));
  const lane<4, Tag> second =
      smaller(shared, smaller(pair_side<r, 1, 0>(low, high), pair_side<r, 1, 1>(low, high)));
  const auto groups_pass = [&]<std::size_t... g>(std::index_sequence<g...> /*groups*/) {
    lane<4, Tag> passed = broadcast<4, Tag>(-1);
    ((passed &=
      root < smaller(pair_minima<r, g, 0>(first, second), pair_minima<r, g, 1>(first, second))),
     ...);
    return passed;
  };
  return groups_pass(std::make_index_sequence<run_size / 4>{});
}

// Returns root_condition's verdict on every arrangement of the block from slots, a run at a time;
// requires an ascending tail.
template <class Tag>
bool block_passes(const std::int32_t* slots) {
  const lane<4, Tag> root = broadcast<4, Tag>(slots[0]);
  const lane<4, Tag> top =
      larger(larger(root, broadcast<4, Tag>(slots[1])), broadcast<4, Tag>(slots[2]));
  const lane<4, Tag> cap =
      smaller(smaller(broadcast<4, Tag>(a), larger(top, broadcast<4, Tag>(slots[7]))),
              larger(top, broadcast<4, Tag>(slots[8])));
  lane<4, Tag> low{};
  lane<4, Tag> high{};
  load<tail_slots>(slots + first_tail_slot, low, high);
  low = larger(top, low);
  high = larger(top, high);
  const auto every_run_passes = [&]<std::size_t... r>(std::index_sequence<r...> /*runs*/) {
    lane<4, Tag> passed = broadcast<4, Tag>(-1);
    ((passed &= run_passes<r>(root, cap, low, high)), ...);
    return all_pass(passed);
  };
  return every_run_passes(std::make_index_sequence<block_size / run_size>{});
}

}  // namespace permsweep::runs
