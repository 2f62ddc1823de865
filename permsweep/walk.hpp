// The lexicographic walk for any judge: whole blocks where the judge can, else one at a time.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <concepts>
#include <cstdint>
#include <utility>

#include "block.hpp"
#include "tree.hpp"

namespace permsweep {

// Steps slots to their lexicographic successor; a never-rising arrangement wraps to its reverse.
inline void step(arrangement& slots) { std::next_permutation(slots.begin(), slots.end()); }

// judge(slots): 1 or 0, writing any failure; judge.block_passes(slots): the whole block, silently.
template <class Judge>
concept block_judge = requires(Judge& judge, const std::int32_t* slots) {
  { judge(slots) } -> std::convertible_to<std::int32_t>;
  { judge.block_passes(slots) } -> std::convertible_to<bool>;
};

// Returns how many of count >= 0 arrangements from intar on pass judge, stepping intar past them.
template <block_judge Judge>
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

// Judges a block one at a time from its ascending tail, leaving the tail descending, at its end.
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

template <block_judge Judge>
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
