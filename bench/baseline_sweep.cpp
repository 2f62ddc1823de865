// permsweep's output from the straightforward walk, for whole-run comparisons.
#include <iostream>

#include "baseline.hpp"
#include "run.hpp"

int main() {
  permsweep::run(baseline::plain_sweep);
  return std::cout.flush() ? 0 : 1;
}
