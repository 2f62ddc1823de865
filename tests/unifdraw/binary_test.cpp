#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <regex>
#include <string>

#include "golden.hpp"
#include "run_process.hpp"
#include "write_failure.hpp"

namespace {

using test_support::run_options;
using test_support::run_program;
using test_support::run_result;

const std::string binary = UNIFDRAW_BINARY;
const std::string pinned = UNIFDRAW_PINNED;  // the same program with its clock read from FIXED_TIME

const std::string seed_5489_output = golden::text("unifdraw_5489.txt");

// Runs unifdraw with its clock reading pinned to `reading` (see fixed_time.c), and with
// PRINTF_EXPONENT_DIGITS unset unless options set it.
run_result run_at(const std::string& reading, run_options options = {}) {
  options.set_env.push_back("FIXED_TIME=" + reading);
  options.unset_env.push_back("PRINTF_EXPONENT_DIGITS");
  return run_program(pinned, options);
}

TEST(UnifdrawBinary, PinnedClockPrintsTheExpectedSample) {
  // Only the setting's first character counts, so a long tail changes nothing.
  const std::string tail(100000, 'z');
  for (const auto& c : golden::pinned_cases()) {
    for (const bool long_value : {false, true}) {
      if (long_value && !c.setting) {
        continue;
      }
      run_options options;
      if (c.setting) {
        options.set_env.push_back("PRINTF_EXPONENT_DIGITS=" + *c.setting +
                                  (long_value ? tail : ""));
      }
      const std::string row = "reading " + c.reading + ", setting '" + c.setting.value_or("unset") +
                              "'" + (long_value ? " and a long tail" : "");
      const auto r = run_at(c.reading, options);
      EXPECT_EQ(r.exit_status, 0) << row;
      EXPECT_EQ(r.out, c.expected) << row;
      EXPECT_EQ(r.err, "") << row;
    }
  }
}

TEST(UnifdrawBinary, IgnoresArgumentsAndClosedStandardInput) {
  run_options options;
  options.args = {"--seed", "1", "", std::string(10000, 'y')};
  options.close_stdin = true;
  const auto r = run_at("5489", options);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out, seed_5489_output);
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
