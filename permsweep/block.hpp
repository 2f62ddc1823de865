// A block: the run of arrangements that differ only in their last `tail` slots, judged W at a
// time in lanes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>

#include "lanes.hpp"
#include "tree.hpp"

// Inlining everything a block calls lets GCC fold the work its arrangements share; compilers
// without the attribute are left to their own inlining.
#if __has_cpp_attribute(gnu::flatten)
#define PERMSWEEP_FLATTEN [[gnu::flatten]]
#else
#define PERMSWEEP_FLATTEN
#endif

namespace permsweep {

// The last `tail` slots run through all their orders between two general steps. Six slots are
// leaves only, and 720 orders make the general step rare.
inline constexpr std::size_t tail = 6;
inline constexpr std::size_t first_tail_slot = a - tail;
inline constexpr std::size_t block = factorial_mod_2_32(tail);

// Every order of distinct tail values, lexicographically, as indices into the ascending values.
inline constexpr auto orders = [] {
  std::array<std::array<std::uint8_t, tail>, block> table{};
  std::array<std::uint8_t, tail> order{};
  std::iota(order.begin(), order.end(), 0);
  for (auto& row : table) {
    row = order;
    std::next_permutation(order.begin(), order.end());
  }
  return table;
}();

namespace block_detail {

// Slot first_tail_slot + j of the W arrangements from group * W on, picked from the ascending
// tail values in low and high.
template <std::size_t group, std::size_t j, std::size_t W, class Tag>
lane<W, Tag> tail_slot(lane<W, Tag> low, lane<W, Tag> high) {
  constexpr std::size_t r = group * W;
  return [&]<std::size_t... l>(std::index_sequence<l...> /*lanes*/) {
    return shuffle<orders[r + l][j]...>(low, high);
  }
  (std::make_index_sequence<W>{});
}

template <std::size_t group, std::size_t W, class Tag, class LaneJudge>
lane<W, Tag> judge_group(std::array<lane<W, Tag>, a>& s, lane<W, Tag> low, lane<W, Tag> high,
                         LaneJudge& judge) {
  [&]<std::size_t... j>(std::index_sequence<j...> /*tail slots*/) {
    ((s[first_tail_slot + j] = tail_slot<group, j>(low, high)), ...);
  }
  (std::make_index_sequence<tail>{});
  return judge(std::as_const(s).data());
}

template <std::size_t W, class Tag, class LaneJudge, std::size_t... group>
PERMSWEEP_FLATTEN bool block_passes(const std::int32_t* slots, LaneJudge& judge,
                                    std::index_sequence<group...> /*groups*/) {
  std::array<lane<W, Tag>, a> s{};
  for (std::size_t j = 0; j < first_tail_slot; ++j) {
    s[j] = broadcast<W, Tag>(slots[j]);
  }
  lane<W, Tag> low{};
  lane<W, Tag> high{};
  load<tail>(slots + first_tail_slot, low, high);
  lane<W, Tag> passed = broadcast<W, Tag>(-1);
  ((passed &= judge_group<group>(s, low, high, judge)), ...);
  return all_pass(passed);
}

}  // namespace block_detail

// Returns whether every arrangement of the block from slots on passes, judged W at a time in
// order by judge(const lane<W, Tag>* slots), which returns a lane mask (-1 passes, 0 fails).
// Requires distinct ascending tail values. Unrolled and flattened so that every lane pattern is a
// constant and work that the block's arrangements share is done once.
template <std::size_t W, class Tag, class LaneJudge>
bool block_passes(const std::int32_t* slots, LaneJudge& judge) {
  static_assert(block % W == 0, "a block fills whole groups of lanes");
  return block_detail::block_passes<W, Tag>(slots, judge, std::make_index_sequence<block / W>{});
}

}  // namespace permsweep
