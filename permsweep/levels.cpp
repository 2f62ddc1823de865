#include "levels.hpp"

#include <iterator>

#include "level_entries.hpp"

namespace permsweep {
namespace {

using namespace entries;

// Widest first. The x86 levels are AVX2's 8 lanes, SSE4.1's signed 32-bit minimum and maximum
// (in place of compare-and-blend sequences), SSE2, which every x86-64 has, and on 32-bit x86 the
// i686 baseline's general registers. Elsewhere there is one level, built for the configured
// target.
constexpr level all_levels[] = {
#ifdef PERMSWEEP_X86_LEVELS
    {"avx2", avx2_lanes, [] { return static_cast<bool>(__builtin_cpu_supports("avx2")); }, avx2,
     &avx2_blocks},
    {"sse4.1", sse4_1_lanes, [] { return static_cast<bool>(__builtin_cpu_supports("sse4.1")); },
     sse4_1, &sse4_1_blocks},
    {"sse2", sse2_lanes, [] { return static_cast<bool>(__builtin_cpu_supports("sse2")); }, sse2,
     &sse2_blocks},
#ifdef PERMSWEEP_I686_LEVEL
    {"i686", i686_lanes, [] { return true; }, i686, &i686_blocks},
#endif
#else
    {"target", target_lanes, [] { return true; }, target, &target_blocks},
#endif
};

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
