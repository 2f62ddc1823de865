// The widths a lane can have, 4, 8 and 16, for typed tests named by width, as "Walk/8.Name".
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>

namespace permsweep_test {

template <std::size_t W>
using width = std::integral_constant<std::size_t, W>;

using lane_widths = ::testing::Types<width<4>, width<8>, width<16>>;

struct width_name {
  template <class Width>
  static std::string GetName(int /*index*/) {
    return std::to_string(Width::value);
  }
};

}  // namespace permsweep_test
