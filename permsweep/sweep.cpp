#include "sweep.hpp"

#include <algorithm>
#include <cassert>

namespace permsweep {

void step(arrangement& slots) { std::next_permutation(slots.begin(), slots.end()); }

std::int32_t sweep(arrangement& intar, std::int32_t count) {
  assert(count >= 0);
  std::int32_t compteur = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    compteur += mintree(intar.data());
    step(intar);
  }
  return compteur;
}

}  // namespace permsweep
