// The lexicographic walk for any judge: blocks of arrangements judged in lanes, the rest one at
// a time. sweep() is this walk with mintree; tests walk with judges of their own.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <numeric>
#include <utility>

#include "lanes.hpp"
#include "sweep.hpp"

// Inlining everything a block calls lets GCC fold the work its arrangements share; compilers
// without the attribute are left to their own inlining.
#if __has_cpp_attribute(gnu::flatten)
#define PERMSWEEP_FLATTEN [[gnu::flatten]]
#else
#define PERMSWEEP_FLATTEN
#endif

namespace permsweep {

// A judge has two calls: judge(const std::int32_t* slots) returns 1 or 0 for one arrangement,
// writing whatever a failure writes, and judge(const lane* slots) returns a lane mask (-1 passes,
// 0 fails) for lane_width arrangements without writing anything.
template <class Judge>
std::int32_t walk(arrangement& intar, std::int32_t count, Judge& judge);

namespace walk_detail {

// The last `tail` slots run through all their orders between two general steps; a block is the
// run of arrangements that differ only there. Six slots are leaves only, and 720 orders make the
// general step rare.
inline constexpr std::size_t tail = 6;
inline constexpr std::size_t first_tail_slot = a - tail;
inline constexpr std::size_t block = factorial_mod_2_32(tail);
static_assert(block % lane_width == 0, "a block fills whole groups of lanes");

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

inline bool tail_strictly_ascending(const arrangement& s) {
  for (std::size_t j = first_tail_slot + 1; j < s.size(); ++j) {
    if (!(s[j - 1] < s[j])) {
      return false;
    }
  }
  return true;
}

// Judges a block one arrangement at a time, in order; requires distinct ascending tail values and
// leaves them descending, at the block's last arrangement.
template <class Judge>
std::int32_t judge_block_in_order(arrangement& slots, Judge& judge) {
  std::array<std::int32_t, tail> values{};
  std::copy(slots.begin() + first_tail_slot, slots.end(), values.begin());
  std::int32_t passed = 0;
  for (const auto& row : orders) {
    for (std::size_t j = 0; j < tail; ++j) {
      slots[first_tail_slot + j] = values[row[j]];
    }
    passed += judge(slots.data());
  }
  return passed;
}

// Slot first_tail_slot + j of the arrangements group * lane_width onwards, picked from the
// ascending tail values: the first four in low, the last two in high.
template <std::size_t group, std::size_t j>
lane tail_slot(lane low, lane high) {
  constexpr std::size_t r = group * lane_width;
  static_assert(lane_width == 4, "one pick per lane");
  return shuffle<orders[r][j], orders[r + 1][j], orders[r + 2][j], orders[r + 3][j]>(low, high);
}

template <std::size_t group, class Judge>
lane judge_group(lane_arrangements& s, lane low, lane high, Judge& judge) {
  [&]<std::size_t... j>(std::index_sequence<j...> /*tail slots*/) {
    ((s[first_tail_slot + j] = tail_slot<group, j>(low, high)), ...);
  }
  (std::make_index_sequence<tail>{});
  return judge(std::as_const(s).data());
}

// Returns whether every arrangement of the block passes, judged lane_width at a time in order;
// requires distinct ascending tail values. Unrolled and flattened so that every lane pattern is a
// constant and work that the block's arrangements share is done once.
template <class Judge, std::size_t... group>
PERMSWEEP_FLATTEN bool block_passes(const arrangement& slots, Judge& judge,
                                    std::index_sequence<group...> /*groups*/) {
  lane_arrangements s{};
  for (std::size_t j = 0; j < first_tail_slot; ++j) {
    s[j] = broadcast(slots[j]);
  }
  const auto* v = slots.data() + first_tail_slot;
  const lane low{v[0], v[1], v[2], v[3]};
  const lane high{v[4], v[5], v[5], v[5]};
  lane passed = broadcast(-1);
  ((passed &= judge_group<group>(s, low, high, judge)), ...);
  return all_pass(passed);
}

}  // namespace walk_detail

template <class Judge>
std::int32_t walk(arrangement& intar, std::int32_t count, Judge& judge) {
  using namespace walk_detail;
  assert(count >= 0);
  std::int32_t compteur = 0;
  for (std::int32_t left = count; left > 0;) {
    if (left >= static_cast<std::int32_t>(block) && tail_strictly_ascending(intar)) {
      if (block_passes(intar, judge, std::make_index_sequence<block / lane_width>{})) {
        compteur += static_cast<std::int32_t>(block);
        std::reverse(intar.begin() + first_tail_slot, intar.end());  // the block's last order
      } else {
        compteur += judge_block_in_order(intar, judge);  // failures must be written in order
      }
      left -= static_cast<std::int32_t>(block);
    } else {
      compteur += judge(std::as_const(intar).data());
      --left;
    }
    step(intar);
  }
  return compteur;
}

}  // namespace permsweep
