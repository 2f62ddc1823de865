// The lexicographic walk over arrangements and its count.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iosfwd>

#include "levels.hpp"
#include "tree.hpp"

namespace permsweep {

// Arrangements a full run visits: 15! as 32-bit arithmetic leaves it, not 15! itself.
inline constexpr auto facn = static_cast<std::int32_t>(factorial_mod_2_32(a));
static_assert(facn == 2004310016);

// Steps slots to their lexicographic successor (strict signed comparisons); a never-rising
// arrangement wraps to its reverse, the smallest one.
inline void step(arrangement& slots) { std::next_permutation(slots.begin(), slots.end()); }

// Judges count arrangements from intar on, stepping after each judgement; returns how many
// passed and leaves intar at the arrangement after the last one judged. Judges whole blocks with
// the given level, which this processor must run, or with chosen_level(). Requires count >= 0.
std::int32_t sweep(arrangement& intar, std::int32_t count, const level& blocks);
std::int32_t sweep(arrangement& intar, std::int32_t count);

// Writes the run's constants as its first line: "n = 4, facn = 2004310016, a = 15\n".
void write_header(std::ostream& out);

}  // namespace permsweep
