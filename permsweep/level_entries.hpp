// Each processor level's entry points, defined by level.cpp compiled once per level with that
// level's instruction set (permsweep/CMakeLists.txt), and the lanes it judges at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace permsweep::entries {

// For level L: L_lanes, the arrangements judged at once; L(slots), whether every arrangement of
// the block from slots on passes mintree, writing nothing (requires distinct ascending tail
// values); L_blocks, how many blocks L has judged, so that tests can see which level a sweep used.
#define PERMSWEEP_DECLARE_LEVEL(L, lanes)         \
  inline constexpr std::size_t L##_lanes = lanes; \
  bool L(const std::int32_t* slots);              \
  extern std::uint64_t L##_blocks;

#ifdef PERMSWEEP_X86_LEVELS
PERMSWEEP_DECLARE_LEVEL(avx2, 8)
PERMSWEEP_DECLARE_LEVEL(sse4_1, 4)
PERMSWEEP_DECLARE_LEVEL(sse2, 4)
#ifdef PERMSWEEP_I686_LEVEL
PERMSWEEP_DECLARE_LEVEL(i686, 4)
#endif
#else
PERMSWEEP_DECLARE_LEVEL(target, 4)
#endif

#undef PERMSWEEP_DECLARE_LEVEL

}  // namespace permsweep::entries
