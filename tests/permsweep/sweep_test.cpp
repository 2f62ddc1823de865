/*
 * Checks the walk from its single step up to a whole sweep. A plain reference walk, closed_form
 * and std::next_permutation one arrangement at a time, gives the count, the final slots and the
 * number of failures that permsweep::sweep must reproduce at each level the processor runs.
 * Counting and recording judges then look inside: one counts whole blocks, the other logs what
 * permsweep::walk shows it in lanes or alone. The tests share the table of starts, and some index
 * it, so its order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "block_starts.hpp"
#include "capture_cout.hpp"
#include "closed_form.hpp"
#include "counting_new.hpp"
#include "lane_widths.hpp"
#include "sweep.hpp"
#include "walk.hpp"

namespace {

using permsweep::arrangement;
using permsweep_test::capture_cout;
using permsweep_test::closed_form;

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

TEST(Step, FirstStepsFromAscendingChangeOnlyTheTail) {
  arrangement slots{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  // The five steps are the other 3! - 1 orders of 13, 14 and 15; a sixth would have to move 12 as
  // well.
  const std::vector<std::array<std::int32_t, 5>> tails{{11, 12, 13, 15, 14},
                                                       {11, 12, 14, 13, 15},
                                                       {11, 12, 14, 15, 13},
                                                       {11, 12, 15, 13, 14},
                                                       {11, 12, 15, 14, 13}};
  for (std::size_t s = 0; s < tails.size(); ++s) {
    permsweep::step(slots);
    const arrangement expected{1,           2,           3,           4,           5,
                               6,           7,           8,           9,           10,
                               tails[s][0], tails[s][1], tails[s][2], tails[s][3], tails[s][4]};
    EXPECT_EQ(slots, expected) << "after step " << s + 1;
  }
}

struct Case {
  const char* name;
  arrangement before;
  arrangement after;
};

// In the tail 4, 1, 2, 2 the last rise is 1 < 2 at slots 12 and 13. Slot 14 holds the last value
// above 1, so the swap gives 2, 2, 1, and reversing what follows slot 12 gives 2, 1, 2.
const Case step_cases[] = {
    {"last arrangement wraps to the first",
     {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"all equal slots have no rise and stay",
     {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
     {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
    {"equal neighbours are not a rise",
     {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 1, 2, 2},
     {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 2, 1, 2}},
    {"non-rising with repeats wraps by reversal",
     {9, 9, 8, 8, 8, 7, 3, 3, 3, 3, 2, 2, 1, 1, 1},
     {1, 1, 1, 2, 2, 3, 3, 3, 3, 7, 8, 8, 8, 9, 9}},
    {"rise deep in the slots swaps and reverses the rest",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 14, 13, 12},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 13, 14, 15}},
    {"signed comparison across the whole range",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, int_min, int_max, -1},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, int_min, int_max}},
};

TEST(Step, MovesToLexicographicSuccessor) {
  for (const Case& c : step_cases) {
    arrangement slots = c.before;
    permsweep::step(slots);
    EXPECT_EQ(slots, c.after) << c.name;
  }
}

// What a sweep must return, the slow way: the closed form, then the standard library's successor.
struct walk {
  std::int32_t passed = 0;
  std::size_t loses = 0;
  arrangement last{};
};

// The return type is the struct above; the walk under test is called as permsweep::walk. A count
// of 0 returns no passes and the start unchanged.
walk reference_walk(arrangement slots, std::int32_t count) {
  walk w;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t verdict = closed_form(slots);
    w.passed += verdict;
    w.loses += verdict == 0 ? 1 : 0;
    std::next_permutation(slots.begin(), slots.end());
  }
  w.last = slots;
  return w;
}

void expect_sweep_matches_reference(const arrangement& start, std::int32_t count, const char* name,
                                    const permsweep::level& level) {
  const walk expected = reference_walk(start, count);
  arrangement slots = start;
  capture_cout captured;
  const std::int32_t passed = permsweep::sweep(slots, count, level);
  const std::string written = captured.text();
  std::string loses;
  for (std::size_t i = 0; i < expected.loses; ++i) {
    loses += "lose";
  }
  EXPECT_EQ(passed, expected.passed) << name << ", count " << count << ", level " << level.name;
  EXPECT_EQ(slots, expected.last) << name << ", count " << count << ", level " << level.name;
  EXPECT_EQ(written, loses) << name << ", count " << count << ", level " << level.name;
}

// Starts for walks: repeats, wraps, blocks reached at once or after single steps, failures.
const struct {
  const char* name;
  // "a block, then the wrap" takes 120 single steps while slot 9 holds 7, then a block of 720, and
  // wraps after 840 arrangements. "near the wrap" wraps after 6 and can meet its first block only
  // then.
  arrangement start;
} starts[] = {
    {"first arrangement", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"near the wrap", {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 1, 2, 3}},
    {"a block, then the wrap", {15, 14, 13, 12, 11, 10, 9, 8, 6, 7, 1, 2, 3, 4, 5}},
    {"single steps up to the first block", {5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 14, 13, 15}},
    {"repeated labels", {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8}},
    {"repeats in the tail", {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 13, 13}},
    {"shuffled labels",
     [] {
       arrangement shuffled{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
       std::mt19937 gen(4);
       // The seed is fixed, but the order std::shuffle makes from it is up to the standard
       // library, so no test may expect particular labels here.
       std::shuffle(shuffled.begin(), shuffled.end(), gen);
       return shuffled;
     }()},
    {"root beyond the cap", {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
};

// Every level this processor runs, not only the one the program picks.
TEST(Sweep, MatchesStepByStepWalkFromVariedStartsAtEveryLevel) {
  // Counts on both sides of the block sizes that a faster walk might serve whole.
  const std::int32_t counts[] = {0,   1,   2,   5,   6,    7,    23,   24,   25,   119,  120,
                                 121, 719, 720, 721, 1439, 1440, 1441, 5039, 5040, 5041, 100000};
  std::size_t levels_run = 0;
  for (const permsweep::level& level : permsweep::levels()) {
    if (!level.runs_here()) {
      continue;
    }
    ++levels_run;
    for (const auto& s : starts) {
      // From the first arrangement, 1441 is two blocks and one single step, and 100000 is 138
      // blocks and 640 single steps.
      for (const std::int32_t count : counts) {
        expect_sweep_matches_reference(s.start, count, s.name, level);
      }
    }
    // These starts have a strictly ascending tail, so a count of 720 or more sends the very first
    // block to the level, with the verdict its name gives.
    for (const auto& b : permsweep_test::block_starts) {
      for (const std::int32_t count : counts) {
        expect_sweep_matches_reference(b.slots, count, b.name, level);
      }
    }
  }
  EXPECT_GE(levels_run, 1u);
}

// A level that counts its blocks and judges them as the chosen level does.
std::size_t counted_blocks = 0;
// level::block_passes is a plain function pointer without room for captured state, so the count is
// a global that each case resets first.
bool counted_block_passes(const std::int32_t* slots) {
  ++counted_blocks;
  return permsweep::chosen_level().block_passes(slots);
}

// The sweep judges each whole block with the level it is given, once, and only whole blocks.
TEST(Sweep, JudgesWholeBlocksWithTheLevelItIsGiven) {
  const permsweep::level& chosen = permsweep::chosen_level();
  const permsweep::level counting{"counting", chosen.lanes, chosen.runs_here, counted_block_passes};
  // The start of the third case is the third of its block's 720 orders, so 718 single steps lead
  // to the next ascending tail. Of the 1440 arrangements 722 are then left, enough for one block
  // and two more single steps.
  const struct {
    const char* name;
    arrangement start;
    std::int32_t count;
    std::size_t blocks;
  } cases[] = {
      {"ten blocks from the first arrangement", starts[0].start, 10 * 720, 10},
      {"one arrangement short of a block", starts[0].start, 719, 0},
      {"single steps, then one block", starts[3].start, 2 * 720, 1},
  };
  for (const auto& c : cases) {
    counted_blocks = 0;
    arrangement slots = c.start;
    const walk expected = reference_walk(c.start, c.count);
    capture_cout captured;
    EXPECT_EQ(permsweep::sweep(slots, c.count, counting), expected.passed) << c.name;
    EXPECT_EQ(counted_blocks, c.blocks) << c.name;
    EXPECT_EQ(slots, expected.last) << c.name;
  }
}

TEST(Sweep, AllocatesNothing) {
  arrangement slots{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::size_t before = test_support::allocations();
  // 1 << 20 is 1456 blocks and 256 single steps. Slot 0 stays 1 throughout and every leaf is
  // larger, so nothing fails and std::cout needs no capture.
  const std::int32_t passed = permsweep::sweep(slots, 1 << 20);
  permsweep::step(slots);
  EXPECT_EQ(test_support::allocations(), before);
  EXPECT_EQ(passed, 1 << 20);
}

// Kept out of line, so that the flattened block does not inline 180 copies of the recorder.
#if __has_cpp_attribute(gnu::noinline)
#define RECORDER_NOINLINE [[gnu::noinline]]
#else
#define RECORDER_NOINLINE
#endif

// Records what walk() shows it, fails what `fails` picks, keeps failures judged alone in `written`.
template <std::size_t W>
struct recording_judge {
  bool (*fails)(const arrangement&);
  std::vector<arrangement> seen;
  std::vector<arrangement> written;
  std::size_t in_lanes = 0;  // arrangements judged through the lane call

  RECORDER_NOINLINE std::int32_t operator()(const std::int32_t* slots) {
    arrangement s{};
    std::copy_n(slots, s.size(), s.begin());
    seen.push_back(s);
    if (fails(s)) {
      written.push_back(s);
      return 0;
    }
    return 1;
  }

  RECORDER_NOINLINE permsweep::lane<W> operator()(const permsweep::lane<W>* slots) {
    in_lanes += W;
    permsweep::lane<W> mask{};
    for (std::size_t l = 0; l < W; ++l) {
      arrangement s{};
      for (std::size_t k = 0; k < s.size(); ++k) {
        // Lane l is one arrangement spread over the slots' lanes. Recording lanes 0 to W - 1 in
        // turn means that seen is in lexicographic order only if the block fills its lanes in that
        // order.
        s[k] = slots[k][l];
      }
      seen.push_back(s);
      // A failure in a lane is only flagged, not added to written: walk judges a refused block
      // again through the scalar call, which records each failure once.
      mask.set(l, fails(s) ? 0 : -1);
    }
    return mask;
  }

  bool block_passes(const std::int32_t* slots) {
    return permsweep::block_passes<W, void>(slots, *this);
  }
};

std::string text(const arrangement& s) {
  std::string t;
  for (const std::int32_t v : s) {
    t += (t.empty() ? "" : " ") + std::to_string(v);
  }
  return t;
}

// Expects two runs of arrangements to be the same, naming the first place where they differ.
void expect_same_run(const std::vector<arrangement>& actual,
                     const std::vector<arrangement>& expected, const char* name) {
  // The four-iterator form stops at the end of the shorter run, so the runs are equal only when
  // both iterators are at their ends; a run that is merely too short is reported as "the end".
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  if (a == actual.end() && e == expected.end()) {
    return;
  }
  ADD_FAILURE() << name << ": first difference at index " << (a - actual.begin()) << " of "
                << actual.size() << " (expected " << expected.size() << "): got "
                << (a == actual.end() ? "the end" : text(*a)) << ", expected "
                << (e == expected.end() ? "the end" : text(*e));
}

std::vector<arrangement> lexicographic_run(arrangement slots, std::size_t count) {
  std::vector<arrangement> run;
  for (std::size_t i = 0; i < count; ++i) {
    run.push_back(slots);
    std::next_permutation(slots.begin(), slots.end());
  }
  return run;
}

template <class Width>
class Walk : public ::testing::Test {};
TYPED_TEST_SUITE(Walk, permsweep_test::lane_widths, permsweep_test::width_name);

TYPED_TEST(Walk, ShowsTheJudgeEveryArrangementOnceInLexicographicOrder) {
  constexpr std::int32_t count = 3000;
  for (const auto& [name, start] : starts) {
    // Nothing may fail here: a refused block is judged again one at a time, which would put its
    // arrangements into seen twice.
    recording_judge<TypeParam::value> judge{[](const arrangement&) { return false; }, {}, {}};
    arrangement slots = start;
    EXPECT_EQ(permsweep::walk(slots, count, judge), count) << name;
    // Holds one arrangement more than is judged: the last is where walk must leave slots, and it
    // is cut off before seen is compared.
    const auto expected = lexicographic_run(start, count + 1);
    expect_same_run(judge.seen, std::vector(expected.begin(), expected.end() - 1), name);
    EXPECT_EQ(slots, expected.back()) << name;
  }
}

TYPED_TEST(Walk, JudgesWholeBlocksInLanes) {
  // From the first arrangement, 3000 arrangements are four blocks of 720, then 120 single steps.
  recording_judge<TypeParam::value> judge{[](const arrangement&) { return false; }, {}, {}};
  arrangement slots = starts[0].start;
  permsweep::walk(slots, 3000, judge);
  // These 2880 arrangements take 720 lane calls at width 4, 360 at width 8 and 180 at width 16.
  EXPECT_EQ(judge.in_lanes, 4 * 720);
}

TYPED_TEST(Walk, WritesEachFailureOnceAndInOrder) {
  // Fails by tail positions, so that a block holds passes and failures alike.
  const auto fails = [](const arrangement& s) { return s[9] > s[13] && s[10] < s[12]; };
  constexpr std::int32_t count = 5000;
  for (const auto& [name, start] : starts) {
    // A whole block has six distinct values in its tail, so a quarter of its orders, 180 of 720,
    // fail and the block is judged again one at a time. Its arrangements may then be in seen
    // twice, which is why only written is compared.
    recording_judge<TypeParam::value> judge{fails, {}, {}};
    arrangement slots = start;
    const std::int32_t passed = permsweep::walk(slots, count, judge);
    std::vector<arrangement> failures;
    for (const arrangement& s : lexicographic_run(start, count)) {
      if (fails(s)) {
        failures.push_back(s);
      }
    }
    EXPECT_EQ(passed, count - static_cast<std::int32_t>(failures.size())) << name;
    expect_same_run(judge.written, failures, name);
  }
}

}  // namespace
