// permsweep's output from the straightforward walk, for whole-run comparisons.
#include <iostream>
#include <numeric>

#include "baseline.hpp"
#include "sweep.hpp"

int main() {
  using permsweep::a, permsweep::facn, permsweep::n;
  permsweep::arrangement intar{};
  std::iota(intar.begin(), intar.end(), 1);
  std::cout << "n = " << n << ", facn = " << facn << ", a = " << a << '\n';
  std::cout << baseline::plain_sweep(intar, facn);
  return std::cout.flush() ? 0 : 1;
}
