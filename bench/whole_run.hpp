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
  permsweep::arrangement intar{};
  std::iota(intar.begin(), intar.end(), 1);
  permsweep::write_header(std::cout);
  std::cout << sweep(intar, permsweep::facn);
  return std::cout.flush() ? 0 : 1;
}

}  // namespace bench
