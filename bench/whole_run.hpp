// permsweep's whole output from another sweep, for whole-run comparisons with the program.
#pragma once

#include <cstdint>
#include <iostream>
#include <numeric>

#include "sweep.hpp"

namespace bench {

// Writes the header and the count that sweep(intar, facn) returns from the first arrangement, as
// permsweep does; returns the exit status.
template <class Sweep>
int whole_run(Sweep sweep) {
  using permsweep::a, permsweep::facn, permsweep::n;
  permsweep::arrangement intar{};
  std::iota(intar.begin(), intar.end(), 1);
  std::cout << "n = " << n << ", facn = " << facn << ", a = " << a << '\n';
  std::cout << sweep(intar, facn);
  return std::cout.flush() ? 0 : 1;
}

}  // namespace bench
