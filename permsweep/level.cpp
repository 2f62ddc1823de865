// One processor level's judgement of whole blocks, compiled once per level with its instruction
// set; PERMSWEEP_LEVEL names the level (level_entries.hpp).
#include "block.hpp"
#include "level_entries.hpp"

#define PERMSWEEP_JOIN2(x, y) x##y
#define PERMSWEEP_JOIN(x, y) PERMSWEEP_JOIN2(x, y)
#define PERMSWEEP_LEVEL_LANES PERMSWEEP_JOIN(PERMSWEEP_LEVEL, _lanes)
#define PERMSWEEP_LEVEL_BLOCKS PERMSWEEP_JOIN(PERMSWEEP_LEVEL, _blocks)

namespace permsweep {
namespace {

// Of internal linkage, so that every function instantiated for this level's lanes stays in this
// object: no other level's code can be merged with it or reach it.
struct this_level {};
constexpr std::size_t lanes = entries::PERMSWEEP_LEVEL_LANES;
using level_lane = lane<lanes, this_level>;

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

std::uint64_t entries::PERMSWEEP_LEVEL_BLOCKS = 0;

bool entries::PERMSWEEP_LEVEL(const std::int32_t* slots) {
  ++PERMSWEEP_LEVEL_BLOCKS;
  mintree_lanes judge;
  return block_passes<lanes, this_level>(slots, judge);
}

}  // namespace permsweep
