#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

#include "block.hpp"
#include "block_starts.hpp"
#include "closed_form.hpp"
#include "levels.hpp"

namespace {

using permsweep::arrangement;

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

#ifdef PERMSWEEP_X86_LEVELS
// The processor's own list of features, as Linux reports it, is a second opinion on which
// levels run here and so on which one is chosen.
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
    const char* flag;  // as /proc/cpuinfo spells it; none for the baseline, which runs everywhere
  } expected[] = {
      {"avx2", 8, " avx2 "},
      {"sse4.1", 4, " sse4_1 "},
      {"sse2", 4, " sse2 "},
#ifdef PERMSWEEP_I686_LEVEL
      {"i686", 4, nullptr},
#endif
  };
  const auto levels = permsweep::levels();
  ASSERT_EQ(levels.size(), std::size(expected));
  const char* widest = nullptr;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const bool reported =
        expected[i].flag == nullptr || (" " + flags).find(expected[i].flag) != std::string::npos;
    EXPECT_STREQ(levels[i].name, expected[i].name);
    EXPECT_EQ(levels[i].lanes, expected[i].lanes) << expected[i].name;
    EXPECT_EQ(levels[i].runs_here(), reported) << expected[i].name;
    if (reported && widest == nullptr) {
      widest = expected[i].name;
    }
  }
  EXPECT_STREQ(permsweep::chosen_level().name, widest);
}
#endif

// Whether every arrangement of the block from `start` passes, one arrangement at a time by the
// closed form.
bool every_order_passes(arrangement slots) {
  for (std::size_t i = 0; i < permsweep::block; ++i) {
    if (permsweep_test::closed_form(slots) == 0) {
      return false;
    }
    std::next_permutation(slots.begin() + permsweep::first_tail_slot, slots.end());
  }
  return true;
}

TEST(Levels, EachLevelJudgesWholeBlocksAsTheClosedFormDoes) {
  std::size_t levels_run = 0;
  for (const permsweep::level& level : permsweep::levels()) {
    if (!level.runs_here()) {
      continue;
    }
    ++levels_run;
    for (const auto& b : permsweep_test::block_starts) {
      const std::uint64_t before = *level.blocks_judged;
      EXPECT_EQ(level.block_passes(b.slots.data()), every_order_passes(b.slots))
          << b.name << ", level " << level.name;
      EXPECT_EQ(*level.blocks_judged, before + 1) << "counted once, level " << level.name;
    }
  }
  EXPECT_GE(levels_run, 1u);
}

}  // namespace
