#include <cerrno>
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
  // Fully buffered on every C library, so the sample leaves in one write: wasi-libc, like musl,
  // would otherwise write the first line alone.
  std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
  unifdraw::print_sample(unifdraw::seed_of(std::time(nullptr)), std::cout);
  return exit_status();
}
