#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "run_process.hpp"
#include "write_failure.hpp"

namespace {

using test_support::run_options;
using test_support::run_program;
using test_support::run_result;

const std::string binary = UNIFDRAW_BINARY;

const std::string seed_5489_output =
    "0.135477\n0.835009\n0.968868\n0.221034\n0.308167\n0.547221\n0.188382\n0.992881\n"
    "0.996461\n0.967695\n0.725839\n0.98111\n0.109862\n0.798106\n0.297029\n0.00478348\n";

// Runs unifdraw with its clock reading pinned to `reading` (see fixed_time.c).
run_result run_at(const std::string& reading, run_options options = {}) {
  options.set_env.push_back("LD_PRELOAD=" FIXED_TIME_LIBRARY);
  options.set_env.push_back("FIXED_TIME=" + reading);
  options.unset_env.push_back("PRINTF_EXPONENT_DIGITS");
  return run_program(binary, options);
}

TEST(UnifdrawBinary, PinnedClockPrintsTheSeedsSample) {
  const auto r = run_at("5489");
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out, seed_5489_output);
  EXPECT_EQ(r.err, "");
}

TEST(UnifdrawBinary, SeedIsTheLowThirtyTwoBitsOfTheReading) {
  EXPECT_EQ(run_at("4294972785").out, seed_5489_output);  // 2^32 + 5489
  const auto unavailable = run_at("-1");
  EXPECT_EQ(unavailable.exit_status, 0);
  EXPECT_EQ(unavailable.out, run_at("4294967295").out);
  EXPECT_NE(unavailable.out, seed_5489_output);
}

TEST(UnifdrawBinary, IgnoresArgumentsAndClosedStandardInput) {
  run_options options;
  options.args = {"--seed", "1", "", std::string(10000, 'y')};
  options.close_stdin = true;
  const auto r = run_at("5489", options);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out, seed_5489_output);
}

TEST(UnifdrawBinary, ExponentWidthFollowsTheEnvironment) {
  // The fifth draw of seed 1716 is below 0.0001, so it is written in scientific notation.
  const struct {
    std::optional<std::string> setting;
    const char* fifth_line;
  } cases[] = {{std::nullopt, "2.6806e-005"},
               {"2", "2.6806e-05"},
               {"", "2.6806e-005"},
               {"3", "2.6806e-005"},
               {"1" + std::string(100000, 'z'), "2.6806e-05"}};
  for (const auto& c : cases) {
    run_options options;
    if (c.setting) {
      options.set_env.push_back("PRINTF_EXPONENT_DIGITS=" + *c.setting);
    }
    const auto r = run_at("1716", options);
    std::size_t start = 0;
    for (int line = 0; line < 4; ++line) {
      start = r.out.find('\n', start) + 1;
    }
    EXPECT_EQ(r.out.substr(start, r.out.find('\n', start) - start), c.fifth_line)
        << "setting of length " << (c.setting ? c.setting->size() : 0);
  }
}

TEST(UnifdrawBinary, RealClockGivesSixteenWellFormedLinesStableWithinASecond) {
  const std::regex sample(R"(((0|1|0\.\d*[1-9]|\d\.\d*[1-9]e-0\d\d|\de-0\d\d)\n){16})");
  run_options options;
  options.unset_env.push_back("PRINTF_EXPONENT_DIGITS");
  // A second tick between the two runs changes the seed, so one retry is allowed.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto first = run_program(binary, options);
    const auto second = run_program(binary, options);
    ASSERT_EQ(first.exit_status, 0);
    ASSERT_TRUE(std::regex_match(first.out, sample)) << first.out;
    if (first.out == second.out) {
      return;
    }
  }
  ADD_FAILURE() << "two quick runs printed different samples twice in a row";
}

TEST(UnifdrawBinary, FailedWriteEndsWithStatusOneAndDiagnostic) {
  test_support::expect_write_failures_reported(
      "unifdraw", [](const run_options& options) { return run_at("5489", options); });
}

}  // namespace
