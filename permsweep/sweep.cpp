#include "sweep.hpp"

#include "walk.hpp"

namespace permsweep {
namespace {

// mintree, and its root condition for lanes.
struct mintree_judge {
  std::int32_t operator()(const std::int32_t* inarray) const { return mintree(inarray); }
  lane operator()(const lane* inarray) const { return root_condition(inarray); }
};

}  // namespace

std::int32_t sweep(arrangement& intar, std::int32_t count) {
  mintree_judge judge;
  return walk(intar, count, judge);
}

}  // namespace permsweep
