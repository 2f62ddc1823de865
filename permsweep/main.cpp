#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <numeric>

#include "sweep.hpp"

namespace {

permsweep::arrangement intar;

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
  std::iota(intar.begin(), intar.end(), 1);
  permsweep::write_header(std::cout);
  const std::int32_t compteur = permsweep::sweep(intar, permsweep::facn);
  std::cout << compteur;
  return exit_status();
}
