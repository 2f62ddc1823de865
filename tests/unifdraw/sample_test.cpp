#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sample.hpp"

namespace {

std::string sample(std::uint32_t seed) {
  std::ostringstream out;
  unifdraw::print_sample(seed, out);
  return out.str();
}

TEST(PrintSample, SixteenLinesForSeed5489) {
  EXPECT_EQ(sample(5489),
            "0.135477\n0.835009\n0.968868\n0.221034\n0.308167\n0.547221\n0.188382\n0.992881\n"
            "0.996461\n0.967695\n0.725839\n0.98111\n0.109862\n0.798106\n0.297029\n0.00478348\n");
}

TEST(PrintSample, FirstLineForSeedZero) { EXPECT_EQ(sample(0).substr(0, 9), "0.592845\n"); }

}  // namespace
