// The straightforward walk, kept unchanged as the yardstick for permsweep's sweep.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tree.hpp"

namespace baseline {

// The root condition written as plainly as possible.
inline std::int32_t plain_mintree(const std::int32_t* inarray) {
  std::int32_t minb = permsweep::a;
  for (std::int32_t k = 7; k < permsweep::a; ++k) {
    const std::int32_t maxc = std::max({inarray[0], inarray[1], inarray[2], inarray[k]});
    minb = std::min(minb, maxc);
  }
  if (inarray[0] < minb) {
    return 1;
  }
  permsweep::lose();
  return 0;
}

// Judges count arrangements from intar on, one standard successor step after each.
inline std::int32_t plain_sweep(permsweep::arrangement& intar, std::int32_t count) {
  std::int32_t compteur = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    compteur += plain_mintree(intar.data());
    std::next_permutation(intar.begin(), intar.end());
  }
  return compteur;
}

}  // namespace baseline
