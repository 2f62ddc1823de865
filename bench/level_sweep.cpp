// permsweep's whole run at the level its argument names, or the names of those this processor runs.
// A second argument COUNT makes it sweep only the first COUNT arrangements at that level and print
// how many pass: a fixed stretch whose executed instructions the levels are compared by.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <numeric>
#include <system_error>

#include "run.hpp"
#include "sweep.hpp"

namespace {

// Prints how many of the first `count` arrangements pass at `level`; 2 if count is no number of
// arrangements a whole run visits.
int sweep_stretch(const permsweep::level& level, const char* count) {
  std::int32_t arrangements = -1;
  const char* end = count + std::strlen(count);
  auto [past, error] = std::from_chars(count, end, arrangements);
  if (error != std::errc{} || past != end || arrangements < 0 || arrangements > permsweep::facn) {
    std::cerr << "permsweep_level_sweep: COUNT is '" << count << "', not 0 to " << permsweep::facn
              << '\n';
    return 2;
  }
  permsweep::arrangement intar{};
  std::iota(intar.begin(), intar.end(), 1);
  std::cout << permsweep::sweep(intar, arrangements, level) << '\n';
  return std::cout.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (const permsweep::level& level : permsweep::levels()) {
    if (!level.runs_here()) {
      continue;
    }
    if (argc < 2) {
      std::cout << level.name << '\n';
    } else if (std::strcmp(argv[1], level.name) == 0 && argc > 2) {
      return sweep_stretch(level, argv[2]);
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
