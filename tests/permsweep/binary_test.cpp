#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "run_process.hpp"
#include "write_failure.hpp"

namespace {

using test_support::run_options;
using test_support::run_program;

const std::string binary = PERMSWEEP_BINARY;
const std::string full_output = golden::text("permsweep.txt");

TEST(PermsweepBinary, FullRunPrintsHeaderAndCountWithoutFinalNewline) {
  const auto r = run_program(binary);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out, full_output);
  EXPECT_EQ(r.err, "");
}

TEST(PermsweepBinary, IgnoresArgumentsAndClosedStandardInput) {
  run_options options;
  options.args = {"--help", "-n", "3", "", std::string(10000, 'x')};
  options.close_stdin = true;
  const auto r = run_program(binary, options);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out, full_output);
  EXPECT_EQ(r.err, "");
}

TEST(PermsweepBinary, FailedWriteEndsWithStatusOneAndDiagnostic) {
  test_support::expect_write_failures_reported(
      "permsweep", [](const run_options& options) { return run_program(binary, options); });
}

}  // namespace
