// The programs' expected outputs: the files of tests/golden, in the folder GOLDEN_DIR names.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace golden {

// Returns the bytes of the golden file `name`; ends the program when it cannot be read (the
// WebAssembly build has no exceptions). Read with C's stdio, binary for the files' LF line ends
// on every platform: Debian 13's wasm32-wasi libc++ is built without the filesystem, and so
// without file streams.
inline std::string text(std::string_view name) {
  const std::string path = std::string(GOLDEN_DIR) + "/" + std::string(name);
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  bool read = file != nullptr;
  if (read) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
      bytes.append(buffer, got);
    }
    read = std::ferror(file) == 0;
    read = std::fclose(file) == 0 && read;
  }
  if (!read) {
    std::fprintf(stderr, "cannot read golden file %s\n", path.c_str());
    std::abort();
  }
  return bytes;
}

}  // namespace golden
