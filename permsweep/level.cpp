// One row of the level table: whole blocks judged in its lanes, built with its instruction set.
#include "block.hpp"
#include "level_entries.hpp"

namespace permsweep {
namespace {

// Of internal linkage, so that everything instantiated for this row stays in its object.
struct this_level {};
using level_lane = lane<PERMSWEEP_LANES, this_level>;

// Forced inline where flattening stops short (clang with struct lanes), so groups share work.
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

template <>
bool entries::judge_blocks<PERMSWEEP_ROW>(const std::int32_t* slots) {
  ++entries::blocks_judged[PERMSWEEP_ROW];
  mintree_lanes judge;
  return block_passes<PERMSWEEP_LANES, this_level>(slots, judge);
}

}  // namespace permsweep
