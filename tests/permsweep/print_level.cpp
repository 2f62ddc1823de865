// Prints the name of the level permsweep's sweep chooses on this processor, for the end-to-end
// tests that run under emulated processors.
#include <iostream>

#include "levels.hpp"

int main() {
  std::cout << permsweep::chosen_level().name << '\n';
  return std::cout.flush() ? 0 : 1;
}
