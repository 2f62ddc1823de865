// permsweep's whole run at the level its argument names, or with no argument the names of the
// levels this processor runs, one per line: for whole-run comparisons of each level.
#include <cstring>
#include <iostream>
#include <numeric>

#include "sweep.hpp"

int main(int argc, char** argv) {
  using permsweep::a, permsweep::facn, permsweep::n;
  for (const permsweep::level& level : permsweep::levels()) {
    if (!level.runs_here()) {
      continue;
    }
    if (argc < 2) {
      std::cout << level.name << '\n';
    } else if (std::strcmp(argv[1], level.name) == 0) {
      permsweep::arrangement intar{};
      std::iota(intar.begin(), intar.end(), 1);
      std::cout << "n = " << n << ", facn = " << facn << ", a = " << a << '\n';
      std::cout << permsweep::sweep(intar, facn, level);
      return std::cout.flush() ? 0 : 1;
    }
  }
  return std::cout.flush() && argc < 2 ? 0 : 1;
}
