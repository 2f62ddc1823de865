/*
 * Runs the caller's function once per unwritable output and compares status and message with
 * nonfatal expectations, so the second case runs even if the first fails.
 */
#include "write_failure.hpp"

#include <gtest/gtest.h>

namespace test_support {

void expect_write_failures_reported(const std::string& program,
                                    const std::function<run_result(run_options)>& run) {
  const struct {
    output_to out;
    // Matched exactly against the system's error text.
    const char* reason;
  } cases[] = {{output_to::dev_full, "No space left on device"},
               {output_to::closed, "Bad file descriptor"}};
  for (const auto& c : cases) {
    run_options options;
    options.out = c.out;
    const auto r = run(options);
    EXPECT_EQ(r.exit_status, 1) << c.reason;
    EXPECT_EQ(r.err, program + ": cannot write standard output: " + c.reason + "\n");
  }
}

}  // namespace test_support
