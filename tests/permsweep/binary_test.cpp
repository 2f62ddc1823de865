/*
 * Runs the built program as a child process and compares its exit status and both output streams
 * with a golden text. Where QEMU_X86_64 is defined, the run is repeated under emulated processor
 * models, after a helper program has shown which level is chosen there, since the program's own
 * output does not tell.
 */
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
  // main takes no parameters, so these must change nothing, not even the empty argument or the one
  // of 10000 characters.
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

#ifdef QEMU_X86_64
#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#elif defined(__has_feature)
// Inside __has_feature the name is the compiler's feature, not the constant being declared.
constexpr bool address_sanitizer = __has_feature(address_sanitizer);
#else
constexpr bool address_sanitizer = false;
#endif

// An emulated processor model and the level the program must choose on it.
struct Model {
  const char* cpu;
  const char* level;
};

// GoogleTest finds this by argument-dependent lookup and shows the model's name in its messages
// instead of the struct's bytes.
void PrintTo(const Model& model, std::ostream* out) { *out << model.cpu; }

class PermsweepOnOlderProcessor : public testing::TestWithParam<Model> {};

TEST_P(PermsweepOnOlderProcessor, ChoosesItsLevelAndPrintsTheSameBytes) {
  if (address_sanitizer) {
    GTEST_SKIP() << "qemu-user cannot give AddressSanitizer's programs their shadow memory";
  }
  run_options options;
  options.wrapper = {QEMU_X86_64, "-cpu", GetParam().cpu};
  // The helper ends its line with a newline, unlike the program, whose output stops at the count.
  EXPECT_EQ(run_program(PRINT_LEVEL_BINARY, options).out, std::string(GetParam().level) + "\n");
  const auto r = run_program(binary, options);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out, full_output);
}

INSTANTIATE_TEST_SUITE_P(Qemu, PermsweepOnOlderProcessor,
                         testing::Values(Model{"qemu64", "sse2"},     // SSE3, no SSE4.1
                                         Model{"Nehalem", "sse4.1"},  // SSE4.2, no AVX
                                         Model{"Haswell", "avx2"}),
                         [](const testing::TestParamInfo<Model>& info) {
                           return std::string(info.param.cpu);
                         });
#endif

}  // namespace
