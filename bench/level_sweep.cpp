// permsweep's whole run at the level its argument names, or the names of those this processor runs.
#include <cstring>
#include <iostream>

#include "run.hpp"
#include "sweep.hpp"

int main(int argc, char** argv) {
  for (const permsweep::level& level : permsweep::levels()) {
    if (!level.runs_here()) {
      continue;
    }
    if (argc < 2) {
      std::cout << level.name << '\n';
    } else if (std::strcmp(argv[1], level.name) == 0) {
      static const permsweep::level& named = level;  // reached from a function without captures
      permsweep::run([](permsweep::arrangement& intar, std::int32_t count) {
        return permsweep::sweep(intar, count, named);
      });
      return std::cout.flush() ? 0 : 1;
    }
  }
  return std::cout.flush() && argc < 2 ? 0 : 1;
}
