// Blocks that pass or fail for each reason the root condition has, for the level and sweep tests.
#pragma once

#include <cstdint>
#include <limits>

#include "tree.hpp"

namespace permsweep_test {

struct named_arrangement {
  const char* name;
  permsweep::arrangement slots;
};

inline constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();

// Block starts (tail slots 9 .. 14 ascending) named by verdict, which leaves' order never changes.
inline constexpr named_arrangement block_starts[] = {
    {"ascending labels pass", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"root at the cap fails", {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    {"root above the cap fails", {16, 20, 20, 0, 0, 0, 0, 20, 20, 21, 22, 23, 24, 25, 26}},
    {"slot 7 below the root fails", {8, 1, 2, 4, 5, 6, 7, 3, 15, 9, 10, 11, 12, 13, 14}},
    {"slot 8 below the root fails", {8, 1, 2, 4, 5, 6, 7, 15, 3, 9, 10, 11, 12, 13, 14}},
    {"a tail leaf below the root fails", {8, 1, 2, 3, 4, 5, 6, 9, 10, 7, 11, 12, 13, 14, 15}},
    {"a tail leaf equal to the root fails", {8, 1, 2, 0, 0, 0, 0, 9, 10, 8, 11, 12, 13, 14, 15}},
    {"slot 1 above the root passes", {8, 9, 2, 3, 4, 5, 6, 1, 7, 10, 11, 12, 13, 14, 15}},
    {"slot 2 above the root passes", {8, 1, 9, 3, 4, 5, 6, 2, 7, 10, 11, 12, 13, 14, 15}},
    {"slot 1 equal to the root fails", {8, 8, 2, 3, 4, 5, 6, 1, 7, 9, 10, 11, 12, 13, 14}},
    {"slot 2 equal to the root fails", {8, 2, 8, 3, 4, 5, 6, 1, 7, 9, 10, 11, 12, 13, 14}},
    {"every leaf above the root passes", {7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"most negative root passes", {int_min, int_min, int_min, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6}},
};

}  // namespace permsweep_test
