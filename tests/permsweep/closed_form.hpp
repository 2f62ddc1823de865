// An oracle for the root condition, reasoned from the values rather than computed as the judge.
#pragma once

#include <cstdint>

#include "tree.hpp"

namespace permsweep_test {

// No leaf maximum is below the root: it fails at a or more, or when not below slots 1, 2, a leaf.
inline std::int32_t closed_form(const permsweep::arrangement& s) {
  if (s[0] >= permsweep::a) {
    return 0;
  }
  if (s[0] < s[1] || s[0] < s[2]) {
    return 1;
  }
  for (std::size_t k = 7; k < s.size(); ++k) {
    if (s[0] >= s[k]) {
      return 0;
    }
  }
  return 1;
}

}  // namespace permsweep_test
