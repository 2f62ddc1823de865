// permsweep's whole run at the level its argument names, or with no argument the names of the
// levels this processor runs, one per line: for whole-run comparisons of each level.
#include <cstring>
#include <iostream>

#include "sweep.hpp"
#include "whole_run.hpp"

int main(int argc, char** argv) {
  for (const permsweep::level& level : permsweep::levels()) {
    if (!level.runs_here()) {
      continue;
    }
    if (argc < 2) {
      std::cout << level.name << '\n';
    } else if (std::strcmp(argv[1], level.name) == 0) {
      return bench::whole_run([&level](permsweep::arrangement& intar, std::int32_t count) {
        return permsweep::sweep(intar, count, level);
      });
    }
  }
  return std::cout.flush() && argc < 2 ? 0 : 1;
}
