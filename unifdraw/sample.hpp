// The sixteen-line sample that unifdraw prints, and the seed a clock reading gives.
#pragma once

#include <cstdint>
#include <ctime>
#include <ostream>

namespace unifdraw {

inline constexpr int draws = 16;

// Returns the low 32 bits of the calendar clock's reading, so an unavailable clock (-1) gives
// 4294967295.
std::uint32_t seed_of(std::time_t reading);

// Writes sixteen draws of [0, 1] from MT19937 seeded with seed, one per line in general notation.
void print_sample(std::uint32_t seed, std::ostream& out);

}  // namespace unifdraw
