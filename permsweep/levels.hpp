// The processor levels the sweep's blocks are compiled for, and the one this processor runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace permsweep {

struct level {
  const char* name;     // the level's name, as "sse4.1"
  std::size_t lanes;    // arrangements judged at once
  bool (*runs_here)();  // whether this processor has the level's feature
  // Returns whether the block from slots passes; requires an ascending tail and runs_here().
  bool (*block_passes)(const std::int32_t* slots);
};

// Returns the levels of this build, widest first; the last one runs on every processor.
std::span<const level> levels();

// Returns the first level of levels() that this processor runs; asks the processor only once.
const level& chosen_level();

}  // namespace permsweep
