// Runs a built program as a child process and collects what it wrote and how it ended.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace test_support {

// Where the child's standard output goes.
enum class output_to { pipe, dev_full, closed };

struct run_result {
  int exit_status = -1;  // the child's exit code; -1 when it did not exit normally
  std::string out;       // standard output, when it went to a pipe
  std::string err;       // standard error
};

struct run_options {
  std::vector<std::string> args;       // arguments after the program name
  std::vector<std::string> set_env;    // "NAME=value" entries added to the environment
  std::vector<std::string> unset_env;  // names removed from the environment
  std::vector<std::string> wrapper;    // a host command and its arguments that run the program
  output_to out = output_to::pipe;
  bool close_stdin = false;
  // The programs write a few hundred bytes; a fault could make one write gigabytes, which are
  // not held in memory.
  std::size_t output_limit = 1 << 16;
};

// Returns how the program at path ran with the given options; stdin is /dev/null unless closed.
// A cross build's program runs through its emulator, after the wrapper. Throws when the program
// writes more than options.output_limit bytes to either stream; it is killed then.
run_result run_program(const std::string& path, const run_options& options = {});

}  // namespace test_support
