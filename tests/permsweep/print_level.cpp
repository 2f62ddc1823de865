// Prints the level permsweep chooses on this processor, for the runs under emulated processors.
#include <iostream>

#include "levels.hpp"

int main() {
  std::cout << permsweep::chosen_level().name << '\n';
  return std::cout.flush() ? 0 : 1;
}
