#include "sweep.hpp"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <utility>

#include "lanes.hpp"

namespace permsweep {
namespace {

// The last `tail` slots run through all their orders between two general steps; a block is the
// run of arrangements that differ only there. Six slots are leaves only, and 720 orders make the
// general step rare.
constexpr std::size_t tail = 6;
constexpr std::size_t first_tail_slot = a - tail;

constexpr std::size_t block = factorial_mod_2_32(tail);
static_assert(block % lane_width == 0, "a block fills whole groups of lanes");

// Every order of distinct tail values, lexicographically, as indices into the ascending values.
constexpr auto orders = [] {
  std::array<std::array<std::uint8_t, tail>, block> table{};
  std::array<std::uint8_t, tail> order{};
  std::iota(order.begin(), order.end(), 0);
  for (auto& row : table) {
    row = order;
    std::next_permutation(order.begin(), order.end());
  }
  return table;
}();

bool tail_strictly_ascending(const arrangement& s) {
  for (std::size_t j = first_tail_slot + 1; j < s.size(); ++j) {
    if (!(s[j - 1] < s[j])) {
      return false;
    }
  }
  return true;
}

// Judges a block one arrangement at a time, in order, writing "lose" for each failure; requires
// distinct ascending tail values and leaves them descending, at the block's last arrangement.
std::int32_t judge_block_in_order(arrangement& slots) {
  std::array<std::int32_t, tail> values{};
  std::copy(slots.begin() + first_tail_slot, slots.end(), values.begin());
  std::int32_t passed = 0;
  for (const auto& row : orders) {
    for (std::size_t j = 0; j < tail; ++j) {
      slots[first_tail_slot + j] = values[row[j]];
    }
    passed += mintree(slots.data());
  }
  return passed;
}

// Slot first_tail_slot + j of the arrangements group * lane_width onwards, from the ascending
// tail values: 0 .. 3 in low, 4 .. 5 in high.
template <std::size_t group, std::size_t j>
lane tail_slot(lane low, lane high) {
  constexpr std::size_t r = group * lane_width;
  return __builtin_shufflevector(low, high, orders[r][j], orders[r + 1][j], orders[r + 2][j],
                                 orders[r + 3][j]);
}

template <std::size_t group>
lane judge_group(lane_arrangements& s, lane low, lane high) {
  [&]<std::size_t... j>(std::index_sequence<j...> /*tail slots*/) {
    ((s[first_tail_slot + j] = tail_slot<group, j>(low, high)), ...);
  }(std::make_index_sequence<tail>{});
  return root_condition(s.data());
}

// Returns whether every arrangement of the block passes, judging lane_width at a time; requires
// distinct ascending tail values. Unrolled so that every lane pattern is a constant and work
// shared between arrangements is done once.
template <std::size_t... group>
[[gnu::flatten]] bool block_passes(const arrangement& slots, std::index_sequence<group...> /*groups*/) {
  lane_arrangements s{};
  for (std::size_t j = 0; j < first_tail_slot; ++j) {
    s[j] = lane{} + slots[j];
  }
  const auto* v = slots.data() + first_tail_slot;
  const lane low{v[0], v[1], v[2], v[3]};
  const lane high{v[4], v[5], v[5], v[5]};
  lane passed = lane{} - 1;
  ((passed &= judge_group<group>(s, low, high)), ...);
  return all_pass(passed);
}

}  // namespace

std::int32_t sweep(arrangement& intar, std::int32_t count) {
  assert(count >= 0);
  std::int32_t compteur = 0;
  for (std::int32_t left = count; left > 0;) {
    if (left >= static_cast<std::int32_t>(block) && tail_strictly_ascending(intar)) {
      if (block_passes(intar, std::make_index_sequence<block / lane_width>{})) {
        compteur += static_cast<std::int32_t>(block);
        std::reverse(intar.begin() + first_tail_slot, intar.end());  // the block's last order
      } else {
        compteur += judge_block_in_order(intar);  // a failure: "lose" must come out in order
      }
      left -= static_cast<std::int32_t>(block);
    } else {
      compteur += mintree(intar.data());
      --left;
    }
    step(intar);
  }
  return compteur;
}

}  // namespace permsweep
