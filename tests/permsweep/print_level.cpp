// Prints the level permsweep chooses on this processor, for the runs under emulated processors;
// with the argument "all", every level of the build instead, one a line.
#include <cstring>
#include <iostream>

#include "levels.hpp"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "all") == 0) {
    for (const permsweep::level& level : permsweep::levels()) {
      std::cout << level.name << '\n';
    }
  } else {
    std::cout << permsweep::chosen_level().name << '\n';
  }
  return std::cout.flush() ? 0 : 1;
}
