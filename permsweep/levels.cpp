#include "levels.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <utility>

#include "level_entries.hpp"

namespace permsweep {
namespace {

// The rows of the level table (permsweep/CMakeLists.txt) this build keeps, in order.
constexpr const char* names[] = {PERMSWEEP_LEVEL_NAMES};
constexpr std::size_t lanes[] = {PERMSWEEP_LEVEL_LANES};
constexpr const char* features[] = {PERMSWEEP_LEVEL_FEATURES};
constexpr std::size_t rows = std::size(names);
static_assert(std::size(lanes) == rows && std::size(features) == rows, "whole rows");
static_assert(std::is_sorted(std::begin(lanes), std::end(lanes), std::greater<>{}), "widest first");

}  // namespace

std::uint64_t entries::blocks_judged[rows] = {};

namespace {

bool runs_everywhere() { return true; }

// The level of row `row`, which runs everywhere unless the row names a feature.
template <std::size_t row>
constexpr level level_of_row() {
  bool (*runs_here)() = runs_everywhere;
  if constexpr (features[row] != nullptr) {
    runs_here = entries::runs_here<row>;
  }
  return {names[row],
          lanes[row],
          features[row],
          runs_here,
          entries::judge_blocks<row>,
          &entries::blocks_judged[row]};
}

constexpr auto all_levels = []<std::size_t... row>(std::index_sequence<row...> /*rows*/) {
  return std::array<level, rows>{level_of_row<row>()...};
}
(std::make_index_sequence<rows>{});

}  // namespace

std::span<const level> levels() { return all_levels; }

const level& chosen_level() {
  static const level& chosen = []() -> const level& {
    for (const level& l : all_levels) {
      if (l.runs_here()) {
        return l;
      }
    }
    return all_levels.back();
  }();
  return chosen;
}

}  // namespace permsweep
