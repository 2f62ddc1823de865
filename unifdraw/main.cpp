#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>

#include "sample.hpp"

namespace {

// Buffered output fails only when it is flushed, so the verdict waits for the final flush.
int exit_status() {
  if (std::cout.flush()) {
    return EXIT_SUCCESS;
  }
  const int err = errno;
  std::fprintf(stderr, "unifdraw: cannot write standard output: %s\n",
               err != 0 ? std::strerror(err) : "write error");
  return EXIT_FAILURE;
}

}  // namespace

int main() {
  // The low 32 bits of the reading; an unavailable clock (-1) becomes 4294967295.
  const auto seed = static_cast<std::uint32_t>(std::time(nullptr));
  unifdraw::print_sample(seed, std::cout);
  return exit_status();
}
