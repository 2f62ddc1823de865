#include "levels.hpp"

#include <iterator>

#include "levels_entries.hpp"

namespace permsweep {
namespace {

#include "levels_table.inc"

}  // namespace

std::span<const level> levels() { return all_levels; }

const level& chosen_level() {
  static const level& chosen = []() -> const level& {
#ifdef PERMSWEEP_X86_LEVELS
    __builtin_cpu_init();
#endif
    for (const level& l : all_levels) {
      if (l.runs_here()) {
        return l;
      }
    }
    return all_levels[std::size(all_levels) - 1];
  }();
  return chosen;
}

}  // namespace permsweep
