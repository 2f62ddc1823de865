/*
 * Binds the judge of single arrangements and a level's whole-block judge into one object that walk
 * drives.
 */
#include "sweep.hpp"

#include "walk.hpp"

namespace permsweep {
namespace {

// mintree, and a level's judgement of whole blocks.
struct mintree_judge {
  // Must agree with mintree, since walk counts a passing block whole without calling operator().
  bool (*blocks)(const std::int32_t* slots);

  std::int32_t operator()(const std::int32_t* inarray) const { return mintree(inarray); }
  bool block_passes(const std::int32_t* slots) const { return blocks(slots); }
};

}  // namespace

std::int32_t sweep(arrangement& intar, std::int32_t count, const level& blocks) {
  mintree_judge judge{blocks.block_passes};
  return walk(intar, count, judge);
}

std::int32_t sweep(arrangement& intar, std::int32_t count) {
  return sweep(intar, count, chosen_level());
}

}  // namespace permsweep
