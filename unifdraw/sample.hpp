// The sixteen-line sample that unifdraw prints.
#pragma once

#include <cstdint>
#include <ostream>

namespace unifdraw {

inline constexpr int draws = 16;

// Writes sixteen draws of [0, 1] from MT19937 seeded with seed, one per line in general notation.
void print_sample(std::uint32_t seed, std::ostream& out);

}  // namespace unifdraw
