// The processor levels the sweep's blocks are compiled for, and the one this processor runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace permsweep {

struct level {
  const char* name;     // the instruction set, as "avx2"
  std::size_t lanes;    // arrangements judged at once
  bool (*runs_here)();  // whether this processor has the instruction set
  // Whether every arrangement of the block from slots on passes mintree; writes nothing. Requires
  // distinct ascending tail values.
  bool (*block_passes)(const std::int32_t* slots);
  const std::uint64_t* blocks_judged;  // how many times block_passes has been called
};

// Returns the levels this build has, widest first; the last one runs on every processor of the
// configured target.
std::span<const level> levels();

// Returns the first level of levels() that this processor runs; asks the processor only once.
const level& chosen_level();

}  // namespace permsweep
