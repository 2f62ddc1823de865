// A shared check for the programs' handling of standard output that cannot be written.
#pragma once

#include <functional>
#include <string>

#include "run_process.hpp"

namespace test_support {

// Runs `run` with standard output on /dev/full and then closed, and expects each run to end with
// status 1 and the single line "<program>: cannot write standard output: <reason>" on stderr.
void expect_write_failures_reported(const std::string& program,
                                    const std::function<run_result(run_options)>& run);

}  // namespace test_support
