// The lexicographic walk for any judge: blocks of arrangements judged whole where the judge can,
// the rest one at a time. sweep() is this walk with mintree; tests walk with judges of their own.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <utility>

#include "block.hpp"
#include "sweep.hpp"

namespace permsweep {

// A judge has two calls: judge(const std::int32_t* slots) returns 1 or 0 for one arrangement,
// writing whatever a failure writes, and judge.block_passes(const std::int32_t* slots) returns,
// writing nothing, whether every arrangement of the block from slots on passes (its tail values
// distinct and ascending).
template <class Judge>
std::int32_t walk(arrangement& intar, std::int32_t count, Judge& judge);

namespace walk_detail {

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
  std::array<std::int32_t, tail_slots> values{};
  std::copy(slots.begin() + first_tail_slot, slots.end(), values.begin());
  std::int32_t passed = 0;
  for (const auto& row : orders) {
    for (std::size_t j = 0; j < tail_slots; ++j) {
      slots[first_tail_slot + j] = values[row[j]];
    }
    passed += judge(std::as_const(slots).data());
  }
  return passed;
}

}  // namespace walk_detail

template <class Judge>
std::int32_t walk(arrangement& intar, std::int32_t count, Judge& judge) {
  using namespace walk_detail;
  assert(count >= 0);
  std::int32_t compteur = 0;
  for (std::int32_t left = count; left > 0;) {
    if (left >= block_size && tail_strictly_ascending(intar)) {
      if (judge.block_passes(std::as_const(intar).data())) {
        compteur += block_size;
        std::reverse(intar.begin() + first_tail_slot, intar.end());  // the block's last order
      } else {
        compteur += judge_block_in_order(intar, judge);  // failures must be written in order
      }
      left -= block_size;
    } else {
      compteur += judge(std::as_const(intar).data());
      --left;
    }
    step(intar);
  }
  return compteur;
}

}  // namespace permsweep
