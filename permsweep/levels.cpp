/*
 * Builds an array of level records from the table's rows at compile time. Both functions serve
 * from it, so references and spans into it stay valid for the whole run.
 */
#include "levels.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "level_rows.hpp"

namespace permsweep {
namespace {

using entries::rows;
constexpr std::size_t row_count = std::size(rows);
// Equal widths pass this check, so among them the row listed first wins in chosen_level.
static_assert(std::is_sorted(std::begin(rows), std::end(rows),
                             [](const auto& x, const auto& y) { return x.lanes > y.lanes; }),
              "widest first");

bool runs_everywhere() { return true; }

// The level of row `row`, which runs everywhere unless the row checks the processor.
template <std::size_t row>
constexpr level level_of_row() {
  bool (*runs_here)() = runs_everywhere;
  // A discarded branch instantiates nothing, so an unchecked row needs no runs_here definition.
  if constexpr (rows[row].checked) {
    runs_here = entries::runs_here<row>;
  }
  return {rows[row].name, rows[row].lanes, runs_here, entries::block_passes<row>};
}

constexpr auto levels_of_rows = []<std::size_t... row>(std::index_sequence<row...> /*rows*/) {
  return std::array<level, row_count>{level_of_row<row>()...};
};
constexpr auto all_levels = levels_of_rows(std::make_index_sequence<row_count>{});

}  // namespace

std::span<const level> levels() { return all_levels; }

const level& chosen_level() {
  // Initialization of a local static is thread-safe, so concurrent first calls agree on one level.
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
