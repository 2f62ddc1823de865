// Each row of the level table (permsweep/CMakeLists.txt): level.cpp and level_check.cpp define it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace permsweep::entries {

// Returns whether the block from slots passes mintree, writing nothing; requires an ascending tail.
template <std::size_t row>
bool judge_blocks(const std::int32_t* slots);

// Returns whether this processor has the row's feature.
template <std::size_t row>
bool runs_here();

// How many blocks each row's judge_blocks has judged, by row: which level a sweep used.
extern std::uint64_t blocks_judged[];

}  // namespace permsweep::entries
