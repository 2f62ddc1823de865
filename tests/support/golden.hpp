// The programs' expected outputs: the files of tests/golden, in the folder GOLDEN_DIR names.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace golden {

// Returns the bytes of the golden file `name`; throws when it cannot be read.
inline std::string text(std::string_view name) {
  const std::string path = std::string(GOLDEN_DIR) + "/" + std::string(name);
  std::ifstream file(path, std::ios::binary);  // the files' LF line ends, on every platform
  std::ostringstream bytes;
  if (!(file && bytes << file.rdbuf())) {
    throw std::invalid_argument("cannot read golden file " + path);
  }
  return bytes.str();
}

}  // namespace golden
