/*
 * Checks the path from engine words to a double in three stages: the standard engine's own output,
 * the first draws of known seeds, and hand-picked word pairs that probe word order and rounding.
 * The pairs come from a scripted engine, which also shows how many words a draw consumed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "uniform.hpp"

namespace {

using unifdraw::uniform_dist;

// Hands out the given words in order and counts how many were taken.
struct word_engine {
  std::vector<std::uint32_t> words;
  std::size_t taken = 0;
  std::uint32_t operator()() { return words.at(taken++); }
};

std::string sixteen_digits(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.16g", v);
  return text;
}

TEST(Engine, MatchesPublishedCheckValue) {
  std::mt19937 mt(5489);
  // Skips 9999 outputs so that the next call returns the 10000th.
  mt.discard(9999);
  EXPECT_EQ(mt(), 4123659995u);
}

TEST(UniformDist, FirstDrawsOfKnownSeeds) {
  const struct {
    std::uint32_t seed;
    const char* first;
  } cases[] = {{5489, "0.1354770042967805"}, {0, "0.5928446165166826"}};
  for (const auto& c : cases) {
    std::mt19937 mt(c.seed);
    EXPECT_EQ(sixteen_digits(uniform_dist{}(mt)), c.first) << "seed " << c.seed;
  }
}

struct Case {
  const char* name;
  std::uint32_t u1;
  std::uint32_t u2;
  // Compared exactly. With u1 = 3072 and u2 = 2^31, S = 2^63 + 3072 lies midway between doubles at
  // 2^63 + 2048 and 2^63 + 4096; the even one, 4096, gives 0.5 + 2^-52.
  double expected;
};

// Near 2^64 doubles are 2048 apart, so S = 2^64 - 1024 is the first sum that rounds up to 1.
const Case conversion_cases[] = {
    {"both words zero", 0, 0, 0.0},
    {"smallest non-zero sum", 1, 0, std::ldexp(1.0, -64)},
    {"second word is the high half", 0, 1, std::ldexp(1.0, -32)},
    {"largest sum below the rounding to one", 4294966271u, 4294967295u, 1.0 - std::ldexp(1.0, -53)},
    {"first sum that rounds to one", 4294966272u, 4294967295u, 1.0},
    {"largest sum", 4294967295u, 4294967295u, 1.0},
    {"tie rounds down to the even neighbour", 1024, 0x80000000u, 0.5},
    {"tie rounds up to the even neighbour", 3072, 0x80000000u, 0.5 + std::ldexp(1.0, -52)},
    {"exact sum needing no rounding", 0, 13u << 25, 0.1015625},
};

TEST(UniformDist, ConvertsTwoWordsWithOneRounding) {
  for (const Case& c : conversion_cases) {
    // The third word is a spare, so one draw too many shows up as a wrong count instead of an
    // exception from at().
    word_engine engine{{c.u1, c.u2, 0xDEADBEEFu}};
    const double v = uniform_dist{}(engine);
    EXPECT_EQ(v, c.expected) << c.name;
    // Needed because -0.0 == 0.0 would pass the equality check.
    EXPECT_FALSE(std::signbit(v)) << c.name;
    EXPECT_EQ(engine.taken, 2u) << c.name;
  }
}

}  // namespace
