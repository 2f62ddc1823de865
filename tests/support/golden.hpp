// The programs' expected outputs: the files of tests/golden, read when the build is configured.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace golden {

struct file {
  std::string_view name;
  std::string_view text;
};

inline constexpr file files[] = {
#include "golden_files.inc"
};

// Returns the text of the golden file `name`; throws when there is none.
inline std::string text(std::string_view name) {
  for (const file& f : files) {
    if (f.name == name) {
      return std::string(f.text);
    }
  }
  throw std::invalid_argument("no golden file " + std::string(name));
}

}  // namespace golden
