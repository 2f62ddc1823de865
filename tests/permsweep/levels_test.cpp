/*
 * Checks the choice of level and each level's verdict on whole blocks. Levels come widest first,
 * so the first one that runs here is the expected choice. A level the processor lacks is skipped,
 * since its block_passes could execute unsupported instructions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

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

// Whether every arrangement of the block from `start` passes, one at a time by the closed form.
bool every_order_passes(arrangement slots) {
  for (std::int32_t i = 0; i < permsweep::block_size; ++i) {
    if (permsweep_test::closed_form(slots) == 0) {
      return false;
    }
    // Permutes slots 9 to 14 only; from an ascending tail, block_size rounds judge each of its 6!
    // = 720 orders once.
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
      EXPECT_EQ(level.block_passes(b.slots.data()), every_order_passes(b.slots))
          << b.name << ", level " << level.name;
    }
  }
  // The last level runs everywhere, so zero here would mean that the loop tested nothing.
  EXPECT_GE(levels_run, 1u);
}

}  // namespace
