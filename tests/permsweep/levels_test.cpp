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

// The flags line of /proc/cpuinfo, each flag between spaces; empty where there is none.
std::string cpuinfo_flags() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("flags", 0) == 0) {
      return " " + line.substr(line.find(':') + 1) + " ";
    }
  }
  return "";
}

// Whether Linux reports the feature, which it spells with '_' for '.'; a level without one runs.
bool reported(const std::string& flags, const char* feature) {
  if (feature == nullptr) {
    return true;
  }
  std::string flag = feature;
  std::replace(flag.begin(), flag.end(), '.', '_');
  return flags.find(" " + flag + " ") != std::string::npos;
}

// The processor's own list of features is a second opinion on each level's check and the choice.
TEST(Levels, RunWhereTheProcessorReportsTheirFeature) {
  const auto levels = permsweep::levels();
  const std::string flags = cpuinfo_flags();
  const bool checked = std::any_of(levels.begin(), levels.end(),
                                   [](const permsweep::level& l) { return l.feature != nullptr; });
  if (checked && flags.empty()) {
    GTEST_SKIP() << "no /proc/cpuinfo here";
  }
  const permsweep::level* first_reported = nullptr;
  for (const permsweep::level& level : levels) {
    const bool expected = reported(flags, level.feature);
    EXPECT_EQ(level.runs_here(), expected) << level.name;
    if (expected && first_reported == nullptr) {
      first_reported = &level;
    }
  }
  EXPECT_EQ(&permsweep::chosen_level(), first_reported);
}

// Whether every arrangement of the block from `start` passes, one at a time by the closed form.
bool every_order_passes(arrangement slots) {
  for (std::int32_t i = 0; i < permsweep::block_size; ++i) {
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
