#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "run.hpp"
#include "sweep.hpp"

namespace {

// Buffered output fails only when it is flushed, so the verdict waits for the final flush.
int exit_status() {
  if (std::cout.flush()) {
    return EXIT_SUCCESS;
  }
  const int err = errno;
  std::fprintf(stderr, "permsweep: cannot write standard output: %s\n",
               err != 0 ? std::strerror(err) : "write error");
  return EXIT_FAILURE;
}

}  // namespace

int main() {
  permsweep::run(permsweep::sweep);
  return exit_status();
}
