// A block: the arrangements that differ only in their tail slots, judged W at a time in lanes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>

#include "lanes.hpp"
#include "tree.hpp"

// Inlining everything a block calls lets GCC fold the work its arrangements share.
#if __has_cpp_attribute(gnu::flatten)
#define PERMSWEEP_FLATTEN [[gnu::flatten]]
#else
#define PERMSWEEP_FLATTEN
#endif
// Forced inline where flattening stops short (clang with struct lanes), so groups share work.
#if __has_cpp_attribute(gnu::always_inline)
#define PERMSWEEP_INLINE [[gnu::always_inline]] inline
#else
#define PERMSWEEP_INLINE inline
#endif

namespace permsweep {

// The last slots, all leaves, run through all their orders between two general steps.
inline constexpr std::size_t tail_slots = 6;
inline constexpr std::size_t first_tail_slot = a - tail_slots;
// Arrangements in a block, counted as the walk counts them.
inline constexpr auto block_size = static_cast<std::int32_t>(factorial_mod_2_32(tail_slots));

// Every order of distinct tail values, lexicographically, as indices into the ascending values.
inline constexpr auto orders = [] {
  std::array<std::array<std::uint8_t, tail_slots>, block_size> table{};
  std::array<std::uint8_t, tail_slots> order{};
  std::iota(order.begin(), order.end(), 0);
  for (auto& row : table) {
    row = order;
    std::next_permutation(order.begin(), order.end());
  }
  return table;
}();

namespace block_detail {

// Tail slot j of the W arrangements from group * W on, picked from the ascending values.
template <std::size_t group, std::size_t j, std::size_t W, class Tag>
lane<W, Tag> tail_slot(const lane<W, Tag>& low, const lane<W, Tag>& high) {
  constexpr std::size_t r = group * W;
  const auto pick = [&]<std::size_t... l>(std::index_sequence<l...> /*lanes*/) {
    return shuffle<orders[r + l][j]...>(low, high);
  };
  return pick(std::make_index_sequence<W>{});
}

template <std::size_t group, std::size_t W, class Tag, class LaneJudge>
lane<W, Tag> judge_group(std::array<lane<W, Tag>, a>& s, const lane<W, Tag>& low,
                         const lane<W, Tag>& high, LaneJudge& judge) {
  const auto fill_tail = [&]<std::size_t... j>(std::index_sequence<j...> /*tail slots*/) {
    ((s[first_tail_slot + j] = tail_slot<group, j>(low, high)), ...);
  };
  fill_tail(std::make_index_sequence<tail_slots>{});
  return judge(std::as_const(s).data());
}

// Unrolled and flattened, so every lane pattern is a constant and shared work is done once.
template <std::size_t W, class Tag, class LaneJudge, std::size_t... group>
PERMSWEEP_FLATTEN bool block_passes(const std::int32_t* slots, LaneJudge& judge,
                                    std::index_sequence<group...> /*groups*/) {
  std::array<lane<W, Tag>, a> s{};
  for (std::size_t j = 0; j < first_tail_slot; ++j) {
    s[j] = broadcast<W, Tag>(slots[j]);
  }
  lane<W, Tag> low{};
  lane<W, Tag> high{};
  load<tail_slots>(slots + first_tail_slot, low, high);
  lane<W, Tag> passed = broadcast<W, Tag>(-1);
  ((passed &= judge_group<group>(s, low, high, judge)), ...);
  return all_pass(passed);
}

}  // namespace block_detail

// Returns whether the block from slots passes judge, W lanes at a time in order; tail ascending.
template <std::size_t W, class Tag, class LaneJudge>
bool block_passes(const std::int32_t* slots, LaneJudge& judge) {
  static_assert(block_size % W == 0, "a block fills whole groups of lanes");
  return block_detail::block_passes<W, Tag>(slots, judge,
                                            std::make_index_sequence<block_size / W>{});
}

}  // namespace permsweep
