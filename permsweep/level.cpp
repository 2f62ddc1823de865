// One processor level's judgement of whole blocks, compiled once per level with its instruction
// set: PERMSWEEP_LEVEL_LANES lanes, entry point PERMSWEEP_LEVEL_ENTRY (levels.cpp lists them).
#include "block.hpp"
#include "levels_entries.hpp"

namespace permsweep {
namespace {

// Of internal linkage, so that every function instantiated for this level's lanes stays in this
// object: no other level's code can be merged with it or reach it.
struct this_level {};
using level_lane = lane<PERMSWEEP_LEVEL_LANES, this_level>;

// Inlined into each group even where flattening stops short of it (clang with struct lanes), so
// that the work the groups share is done once.
#if __has_cpp_attribute(gnu::always_inline)
#define PERMSWEEP_INLINE [[gnu::always_inline]] inline
#else
#define PERMSWEEP_INLINE inline
#endif

struct mintree_lanes {
  PERMSWEEP_INLINE level_lane operator()(const level_lane* slots) const {
    return root_condition(slots);
  }
};

}  // namespace

bool PERMSWEEP_LEVEL_ENTRY(const std::int32_t* slots) {
  mintree_lanes judge;
  return block_passes<PERMSWEEP_LEVEL_LANES, this_level>(slots, judge);
}

}  // namespace permsweep
