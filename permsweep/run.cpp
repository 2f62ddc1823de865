/*
 * Prints the header before sweeping, so any "lose" text lands between header and count.
 */
#include "run.hpp"

#include <iostream>
#include <numeric>

namespace permsweep {

void run(sweep_function sweep) {
  arrangement intar{};
  std::iota(intar.begin(), intar.end(), 1);
  std::cout << "n = " << n << ", facn = " << facn << ", a = " << a << '\n';
  std::cout << sweep(intar, facn);
}

}  // namespace permsweep
