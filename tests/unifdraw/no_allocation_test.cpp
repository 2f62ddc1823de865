#include <gtest/gtest.h>

#include <array>
#include <random>

#include "counting_new.hpp"
#include "general_format.hpp"
#include "uniform.hpp"

namespace {

TEST(HotPath, DrawingAndFormattingAllocateNothing) {
  std::mt19937 mt(5489);
  const unifdraw::uniform_dist dist;
  std::array<char, unifdraw::general_capacity> out{};
  std::size_t written = 0;
  const std::size_t before = test_support::allocations();
  for (int i = 0; i < 10000; ++i) {
    written += unifdraw::format_general(dist(mt), unifdraw::exponent_digits(), out).size();
  }
  EXPECT_EQ(test_support::allocations(), before);
  EXPECT_GT(written, 0u);
}

}  // namespace
