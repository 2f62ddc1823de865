#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "golden.hpp"
#include "sample.hpp"

namespace {

std::string sample(std::uint32_t seed) {
  std::ostringstream out;
  unifdraw::print_sample(seed, out);
  return out.str();
}

TEST(PrintSample, SixteenLinesForSeed5489) {
  EXPECT_EQ(sample(5489), golden::text("unifdraw_5489.txt"));
}

TEST(PrintSample, FirstLineForSeedZero) { EXPECT_EQ(sample(0).substr(0, 9), "0.592845\n"); }

}  // namespace
