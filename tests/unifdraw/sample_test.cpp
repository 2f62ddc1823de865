/*
 * Checks the narrowing of clock readings to seeds against a table, and the printed sample against
 * a golden text and a known first line. Output is captured in a string stream, and readings are
 * passed in as values, so the results don't depend on the current time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "golden.hpp"
#include "sample.hpp"

namespace {

std::string sample(std::uint32_t seed) {
  std::ostringstream out;
  unifdraw::print_sample(seed, out);
  return out.str();
}

struct SeedCase {
  std::int64_t reading;
  std::uint32_t seed;
};

constexpr std::int64_t two_to_32 = std::int64_t{1} << 32;

// Readings beyond a 32-bit time_t are left out where the clock is that narrow.
constexpr SeedCase seed_cases[] = {
    {-1, 4294967295U},  // the clock unavailable
    {0, 0},
    {5489, 5489},
    {std::numeric_limits<std::int32_t>::max(), 2147483647U},
    {std::numeric_limits<std::int32_t>::min(), 2147483648U},
    {4294967295, 4294967295U},
    {two_to_32, 0},
    {two_to_32 + 5489, 5489},
    {-two_to_32 - 1, 4294967295U},
    {0x123456789abcdef0, 0x9abcdef0U},
    {-0x123456789abcdef0, 0x65432110U},
    {std::numeric_limits<std::int64_t>::max(), 4294967295U},
    {std::numeric_limits<std::int64_t>::min(), 0},
};

TEST(SeedOf, IsTheLowThirtyTwoBitsOfTheReading) {
  for (const SeedCase& c : seed_cases) {
    // Skips a reading that time_t can't hold, because the cast would alter it before seed_of
    // received it.
    if (std::in_range<std::time_t>(c.reading)) {
      EXPECT_EQ(unifdraw::seed_of(static_cast<std::time_t>(c.reading)), c.seed)
          << "reading " << c.reading;
    }
  }
}

TEST(PrintSample, SixteenLinesForSeed5489) {
  EXPECT_EQ(sample(5489), golden::text("unifdraw_5489.txt"));
}

// The ninth character is the newline, so this also fails if more than six decimals are printed.
TEST(PrintSample, FirstLineForSeedZero) { EXPECT_EQ(sample(0).substr(0, 9), "0.592845\n"); }

}  // namespace
