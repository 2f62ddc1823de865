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

struct mintree_lanes {
  level_lane operator()(const level_lane* slots) const { return root_condition(slots); }
};

}  // namespace

bool PERMSWEEP_LEVEL_ENTRY(const std::int32_t* slots) {
  mintree_lanes judge;
  return block_passes<PERMSWEEP_LEVEL_LANES, this_level>(slots, judge);
}

}  // namespace permsweep
