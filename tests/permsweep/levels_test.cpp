#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "levels.hpp"

namespace {

TEST(Levels, ChoosesTheWidestLevelThisProcessorRuns) {
  const auto levels = permsweep::levels();
  ASSERT_FALSE(levels.empty());
  EXPECT_TRUE(levels.back().runs_here()) << levels.back().name << " must run everywhere";
  const permsweep::level* widest = nullptr;
  for (const permsweep::level& level : levels) {
    if (level.runs_here()) {
      widest = &level;
      break;
    }
  }
  const permsweep::level& chosen = permsweep::chosen_level();
  EXPECT_EQ(&chosen, widest);
  EXPECT_EQ(&permsweep::chosen_level(), &chosen) << "chosen once";
  std::cout << "chosen level: " << chosen.name << " (" << chosen.lanes << " lanes)\n";
  RecordProperty("chosen_level", chosen.name);
}

#ifdef EXPECT_X86_LEVELS
// The processor's own list of features, as Linux reports it, is a second opinion on which
// levels run here.
TEST(Levels, X86LevelsRunWhereTheProcessorReportsTheirFeatures) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string flags;
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("flags", 0) == 0) {
      flags = line.substr(line.find(':') + 1) + " ";
      break;
    }
  }
  if (flags.empty()) {
    GTEST_SKIP() << "no /proc/cpuinfo here";
  }
  const struct {
    const char* name;
    std::size_t lanes;
    const char* flag;  // as /proc/cpuinfo spells it
  } expected[] = {{"avx2", 8, " avx2 "}, {"sse4.1", 4, " sse4_1 "}, {"sse2", 4, " sse2 "}};
  const auto levels = permsweep::levels();
  ASSERT_EQ(levels.size(), std::size(expected));
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_STREQ(levels[i].name, expected[i].name);
    EXPECT_EQ(levels[i].lanes, expected[i].lanes) << expected[i].name;
    EXPECT_EQ(levels[i].runs_here(), (" " + flags).find(expected[i].flag) != std::string::npos)
        << expected[i].name;
  }
}
#endif

}  // namespace
