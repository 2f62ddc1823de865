// The program's whole run: its header line, the sweep of facn arrangements and the count.
#pragma once

#include <cstdint>

#include "tree.hpp"

namespace permsweep {

// Arrangements a full run visits: 15! as 32-bit arithmetic leaves it, not 15! itself.
inline constexpr auto facn = static_cast<std::int32_t>(factorial_mod_2_32(a));
static_assert(facn == 2004310016);

// Returns how many of count arrangements from intar on pass, as sweep() does.
using sweep_function = std::int32_t (*)(arrangement& intar, std::int32_t count);

// Writes to std::cout the header line, what sweep writes from 1, 2, ..., 15 on, and its count.
void run(sweep_function sweep);

}  // namespace permsweep
