// The program's sweep, sweep(intar, count), must judge its blocks at chosen_level(). Every level
// prints the same bytes, so only the level's judgement can tell: this program defines levels()
// and chosen_level() itself, in place of levels.cpp, with stand-ins that judge by the closed form
// and record who judged. The chosen stand-in is neither the widest nor the baseline, so a sweep
// that takes either sees its blocks judged by the wrong one, whatever levels the build has.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "block.hpp"
#include "block_starts.hpp"
#include "capture_cout.hpp"
#include "closed_form.hpp"
#include "levels.hpp"
#include "sweep.hpp"

namespace {

using permsweep::arrangement;

constexpr std::array<const char*, 3> stand_in_names{"widest", "chosen", "baseline"};
constexpr std::size_t chosen = 1;

// The stand-ins that judged the sweep's whole blocks, in order.
std::vector<std::string> judged_by;

// Records that stand-in `index` judged the block, then judges it one order at a time.
template <std::size_t index>
bool stand_in_block_passes(const std::int32_t* slots) {
  judged_by.emplace_back(stand_in_names[index]);
  arrangement s{};
  std::copy_n(slots, s.size(), s.begin());
  for (std::int32_t i = 0; i < permsweep::block_size; ++i) {
    if (permsweep_test::closed_form(s) == 0) {
      return false;
    }
    std::next_permutation(s.begin() + permsweep::first_tail_slot, s.end());
  }
  return true;
}

bool runs_here() { return true; }
bool runs_nowhere() { return false; }

// Widest first, the last running everywhere, the first that runs here chosen.
constexpr std::array<permsweep::level, 3> stand_ins{{
    {stand_in_names[0], 8, runs_nowhere, stand_in_block_passes<0>},
    {stand_in_names[1], 4, runs_here, stand_in_block_passes<1>},
    {stand_in_names[2], 4, runs_here, stand_in_block_passes<2>},
}};

}  // namespace

namespace permsweep {

std::span<const level> levels() { return stand_ins; }

const level& chosen_level() { return stand_ins[chosen]; }

}  // namespace permsweep

namespace {

struct Case {
  const char* name;
  arrangement start;
  std::int32_t count;
  std::size_t blocks;  // whole blocks the walk reaches
  std::int32_t passed;
};

// Reasoned from the labels: from 1, 2, ... every arrangement passes; a root at the cap fails all.
const Case cases[] = {
    {"ten passing blocks from the first arrangement",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
     10 * permsweep::block_size,
     10,
     10 * permsweep::block_size},
    {"a failing block, judged again one at a time", permsweep_test::block_starts[1].slots,
     permsweep::block_size, 1, 0},
    {"718 single steps, one block, two single steps",
     {5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 14, 13, 15},
     2 * permsweep::block_size,
     1,
     2 * permsweep::block_size},
};

TEST(ProgramSweep, JudgesEveryWholeBlockAtTheChosenLevel) {
  for (const Case& c : cases) {
    judged_by.clear();
    arrangement slots = c.start;
    permsweep_test::capture_cout captured;
    EXPECT_EQ(permsweep::sweep(slots, c.count), c.passed) << c.name;
    EXPECT_EQ(judged_by, std::vector<std::string>(c.blocks, stand_in_names[chosen])) << c.name;
    EXPECT_EQ(captured.text().size(), 4 * static_cast<std::size_t>(c.count - c.passed))
        << c.name << ": one \"lose\" per failure";
  }
}

}  // namespace
