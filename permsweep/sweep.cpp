#include "sweep.hpp"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <utility>

namespace permsweep {
namespace {

// The last `tail` slots run through all their orders between two general steps; a block is the
// run of arrangements that differ only there.
constexpr std::size_t tail = 4;
constexpr std::size_t first_tail_slot = a - tail;

constexpr std::size_t block = factorial_mod_2_32(tail);  // 24, far below the wrap

// Every order of distinct tail values, lexicographically, as indices into the ascending values.
constexpr auto orders = [] {
  std::array<std::array<std::size_t, tail>, block> table{};
  std::array<std::size_t, tail> order{};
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

// Judges a whole block in order; requires distinct ascending tail values and leaves them
// descending. Unrolled so that every slot index is a constant and shared work is done once.
template <std::size_t... I>
std::int32_t judge_block(arrangement& out, std::index_sequence<I...> /*block orders*/) {
  // A copy no call can reach, so the out-of-line "lose" does not force its slots to memory.
  arrangement s = out;
  std::array<std::int32_t, tail> values{};
  std::copy(s.begin() + first_tail_slot, s.end(), values.begin());
  std::int32_t passed = 0;
  const auto judge = [&]<std::size_t row>() {
    for (std::size_t j = 0; j < tail; ++j) {
      s[first_tail_slot + j] = values[orders[row][j]];
    }
    passed += mintree(s.data());
  };
  (judge.template operator()<I>(), ...);  // the comma fold keeps the lexicographic order
  out = s;
  return passed;
}

}  // namespace

std::int32_t sweep(arrangement& intar, std::int32_t count) {
  assert(count >= 0);
  std::int32_t compteur = 0;
  for (std::int32_t left = count; left > 0;) {
    if (left >= static_cast<std::int32_t>(block) && tail_strictly_ascending(intar)) {
      compteur += judge_block(intar, std::make_index_sequence<block>{});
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
