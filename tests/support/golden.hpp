// The programs' expected outputs: the files of tests/golden, in the folder GOLDEN_DIR names.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace golden {

// Returns the bytes of the golden file `name`; ends the program when it cannot be read (the
// WebAssembly build has no exceptions).
inline std::string text(std::string_view name) {
  const std::string path = std::string(GOLDEN_DIR) + "/" + std::string(name);
  std::ifstream file(path, std::ios::binary);  // the files' LF line ends, on every platform
  std::ostringstream bytes;
  if (!(file && bytes << file.rdbuf())) {
    std::fprintf(stderr, "cannot read golden file %s\n", path.c_str());
    std::abort();
  }
  return bytes.str();
}

}  // namespace golden
