#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "general_format.hpp"

namespace {

using unifdraw::format_general;

std::string general(double v, int min_exponent_digits) {
  std::array<char, unifdraw::general_capacity> out{};
  return std::string(format_general(v, min_exponent_digits, out));
}

struct Case {
  double v;
  const char* three_digit_exponent;
  const char* two_digit_exponent;
};

const Case cases[] = {
    {0.0, "0", "0"},
    {1.0, "1", "1"},
    {0.5, "0.5", "0.5"},
    {1.0 - std::ldexp(1.0, -53), "1", "1"},  // six-digit rounding is 1.00000
    {0.9999996, "1", "1"},
    {0.9999994, "0.999999", "0.999999"},
    {std::ldexp(1.0, -64), "5.42101e-020", "5.42101e-20"},
    {0.000099999996, "0.0001", "0.0001"},  // rounds to 1.00000e-4, so fixed notation
    {0.0001, "0.0001", "0.0001"},
    {0.0000999994, "9.99994e-005", "9.99994e-05"},
    {0.000032, "3.2e-005", "3.2e-05"},
    {0.1015625, "0.101562", "0.101562"},  // exact tie, kept even
    {0.1015635, "0.101564", "0.101564"},  // just above its tie in binary
    {0.00478348, "0.00478348", "0.00478348"},
    {0.98111, "0.98111", "0.98111"},
    {0.135477, "0.135477", "0.135477"},
    {123456.5, "123456", "123456"},  // exponent 5 is still fixed
    {999999.5, "1e+006", "1e+06"},   // rounds up into exponent 6
    {-0.5, "-0.5", "-0.5"},
    {1e-300, "1e-300", "1e-300"},
    // Where the exponent gains its third digit, and where rounding carries it there.
    {1e-99, "1e-099", "1e-99"},
    {1.5e-100, "1.5e-100", "1.5e-100"},
    {1e99, "1e+099", "1e+99"},
    {1e100, "1e+100", "1e+100"},
    {9.999996e99, "1e+100", "1e+100"},
    {9.999996e-101, "1e-100", "1e-100"},
    {std::numeric_limits<double>::max(), "1.79769e+308", "1.79769e+308"},
    {std::numeric_limits<double>::denorm_min(), "4.94066e-324", "4.94066e-324"},
};

TEST(FormatGeneral, WritesTableOfValues) {
  for (const Case& c : cases) {
    EXPECT_EQ(general(c.v, 3), c.three_digit_exponent) << c.v;
    EXPECT_EQ(general(c.v, 2), c.two_digit_exponent) << c.v;
  }
}

// The C library's "%g" is the same layout with two exponent digits, computed independently.
void expect_matches_printf(double v) {
  char expected[32];
  std::snprintf(expected, sizeof expected, "%g", v);
  ASSERT_EQ(general(v, 2), expected) << "value " << std::hexfloat << v;
}

TEST(FormatGeneral, MatchesPrintfAroundBoundariesAndOnDraws) {
  std::vector<double> centres{0.0001, 0.9999995, 0.1015625, 1e-100, 1e-99, 1e99, 1e100};
  for (int k = 0; k >= -20; --k) {
    centres.push_back(std::pow(10.0, k));
  }
  for (double centre : centres) {
    double below = centre;
    double above = centre;
    for (int i = 0; i < 2000; ++i) {
      expect_matches_printf(below);
      expect_matches_printf(above);
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, 2.0);
    }
    for (double scale = 1e-12; scale < 1e-3; scale *= 3) {
      expect_matches_printf(centre * (1 - scale));
      expect_matches_printf(centre * (1 + scale));
    }
  }
  std::mt19937_64 gen(7);
  for (int i = 0; i < 200000; ++i) {
    const auto bits = gen();
    expect_matches_printf(static_cast<double>(bits) * 0x1p-64);
    expect_matches_printf(std::ldexp(static_cast<double>(bits >> 11), -53 - (i % 70)));
  }
}

// Sets an environment variable, or removes it when value is null; returns whether that worked.
// Windows has _putenv_s for both, where an empty value removes the variable, which reads the same
// as unset here, and values are at most 32767 characters long.
bool set_variable(const char* name, const char* value) {
#ifdef _WIN32
  return _putenv_s(name, value != nullptr ? value : "") == 0;
#else
  return (value != nullptr ? setenv(name, value, 1) : unsetenv(name)) == 0;
#endif
}

#ifdef _WIN32
constexpr std::size_t long_value = 32000;
#else
constexpr std::size_t long_value = 100000;
#endif

// Sets or clears PRINTF_EXPONENT_DIGITS for one test and restores it afterwards.
class ExponentDigits : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv(name)) {
      saved_ = v;
    }
  }
  void TearDown() override { set_variable(name, saved_ ? saved_->c_str() : nullptr); }
  static constexpr const char* name = "PRINTF_EXPONENT_DIGITS";

 private:
  std::optional<std::string> saved_;
};

TEST_F(ExponentDigits, FirstCharacterOfTheVariableChoosesTheWidth) {
  const struct {
    std::string value;
    int digits;
  } cases[] = {{"", 3},
               {"0", 2},
               {"1", 2},
               {"2", 2},
               {"3", 3},
               {"2x", 2},
               {"-1", 3},
               {" 2", 3},
               {"x2", 3},
               {std::string(long_value, '1'), 2},
               {std::string(long_value, '9'), 3}};
  for (const auto& c : cases) {
    ASSERT_TRUE(set_variable(name, c.value.c_str())) << "length " << c.value.size();
    EXPECT_EQ(unifdraw::exponent_digits(), c.digits)
        << "value of length " << c.value.size() << " starting '" << c.value.substr(0, 3) << "'";
  }
  ASSERT_TRUE(set_variable(name, nullptr));
  EXPECT_EQ(unifdraw::exponent_digits(), 3) << "unset";
}

}  // namespace
