#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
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
const std::string pinned = UNIFDRAW_PINNED;  // the same program with its clock read from FIXED_TIME

const std::string seed_5489_output =
    "0.135477\n0.835009\n0.968868\n0.221034\n0.308167\n0.547221\n0.188382\n0.992881\n"
    "0.996461\n0.967695\n0.725839\n0.98111\n0.109862\n0.798106\n0.297029\n0.00478348\n";

// Runs unifdraw with its clock reading pinned to `reading` (see fixed_time.c).
run_result run_at(const std::string& reading, run_options options = {}) {
  options.set_env.push_back("FIXED_TIME=" + reading);
  options.unset_env.push_back("PRINTF_EXPONENT_DIGITS");
  return run_program(pinned, options);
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

TEST(UnifdrawBinary, RealClockPrintsTheSampleOfASecondItsRunSpanned) {
  const std::regex sample(R"(((0|1|0\.\d*[1-9]|\d\.\d*[1-9]e-0\d\d|\de-0\d\d)\n){16})");
  run_options options;
  options.unset_env.push_back("PRINTF_EXPONENT_DIGITS");
  const std::time_t start = std::time(nullptr);
  const auto r = run_program(binary, options);
  const std::time_t end = std::time(nullptr);
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.err, "");
  ASSERT_TRUE(std::regex_match(r.out, sample)) << r.out;
  for (std::time_t second = start; second <= end; ++second) {
    if (run_at(std::to_string(second)).out == r.out) {
      return;
    }
  }
  ADD_FAILURE() << "not the sample of any second from " << start << " to " << end << ":\n" << r.out;
}

// Sixteen short lines fit in one buffer, so a program that does not flush per line writes them
// with a single call when its output is a pipe.
TEST(UnifdrawBinary, WritesItsSampleWithOneWriteCall) {
  const std::string log =
      testing::TempDir() + "unifdraw_writes_" + std::to_string(getpid()) + ".log";
  run_options options;
  options.wrapper = {STRACE, "-f", "-e", "trace=write", "-o", log};
  options.set_env.push_back("ASAN_OPTIONS=detect_leaks=0");  // the leak checker refuses a tracer
  const auto r = run_at("5489", options);
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out, seed_5489_output);
  std::ifstream traced(log);
  ASSERT_TRUE(traced) << "no trace in " << log;
  const std::regex stdout_write(R"((^|\s)write\(1,)");
  int writes = 0;
  for (std::string line; std::getline(traced, line);) {
    writes += std::regex_search(line, stdout_write) ? 1 : 0;
  }
  EXPECT_EQ(writes, 1) << "write calls to standard output, traced in " << log;
  std::remove(log.c_str());
}

TEST(UnifdrawBinary, FailedWriteEndsWithStatusOneAndDiagnostic) {
  test_support::expect_write_failures_reported(
      "unifdraw", [](const run_options& options) { return run_program(binary, options); });
}

}  // namespace
