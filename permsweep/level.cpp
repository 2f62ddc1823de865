// One row of the level table: whole blocks judged in its lanes, built with its instruction set;
// PERMSWEEP_RUNS (the row's judge) judges them by runs.
#include <cstdint>

#include "block.hpp"
#include "level_entries.hpp"
#if defined(PERMSWEEP_RUNS)
#include "runs_block.hpp"
#endif

namespace permsweep {
namespace {

// Of internal linkage, so that everything instantiated for this row stays in its object.
struct this_level {};

#if defined(PERMSWEEP_RUNS)
static_assert(PERMSWEEP_LANES == 4, "four lanes hold four pairs");
#else
struct mintree_lanes {
  PERMSWEEP_INLINE lane<PERMSWEEP_LANES, this_level> operator()(
      const lane<PERMSWEEP_LANES, this_level>* slots) const {
    return root_condition(slots);
  }
};
#endif

}  // namespace

template <>
bool entries::block_passes<PERMSWEEP_ROW>(const std::int32_t* slots) {
#if defined(PERMSWEEP_RUNS)
  return runs::block_passes<this_level>(slots);
#else
  mintree_lanes judge;
  return permsweep::block_passes<PERMSWEEP_LANES, this_level>(slots, judge);
#endif
}

}  // namespace permsweep
