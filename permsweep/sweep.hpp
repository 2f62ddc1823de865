// The sweep: the lexicographic walk judged by mintree, whole blocks at a processor level.
#pragma once

#include <cstdint>

#include "levels.hpp"
#include "tree.hpp"

namespace permsweep {

// Returns how many of count >= 0 arrangements from intar on pass, stepping intar past them.
std::int32_t sweep(arrangement& intar, std::int32_t count, const level& blocks);

// Returns sweep(intar, count, chosen_level()).
std::int32_t sweep(arrangement& intar, std::int32_t count);

}  // namespace permsweep
