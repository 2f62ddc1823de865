// The straightforward walk, kept as the yardstick for the release sweep: same output, plain loop.
#include <algorithm>
#include <iostream>
#include <numeric>

#include "sweep.hpp"

int main() {
  using permsweep::a, permsweep::facn, permsweep::n;
  permsweep::arrangement intar{};
  std::iota(intar.begin(), intar.end(), 1);
  std::cout << "n = " << n << ", facn = " << facn << ", a = " << a << '\n';
  std::int32_t compteur = 0;
  for (std::int32_t i = 0; i < facn; ++i) {
    compteur += permsweep::mintree(intar.data());
    std::next_permutation(intar.begin(), intar.end());
  }
  std::cout << compteur;
  return std::cout.flush() ? 0 : 1;
}
