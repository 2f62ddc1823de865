/*
 * Tests the root condition in two ways. mintree is held to a handwritten table and to closed_form,
 * an oracle that is itself checked against that table, on edge values, generated slots and
 * shuffled labels. root_condition on lanes of 4, 8 and 16 is held to the scalar call lane by lane,
 * so the lane verdicts rest on the scalar ones. Failures in mintree write to std::cout, so its
 * tests hold a capture_cout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <vector>

#include "capture_cout.hpp"
#include "closed_form.hpp"
#include "lane_widths.hpp"
#include "lanes.hpp"
#include "tree.hpp"

namespace {

using permsweep::arrangement;
using permsweep::mintree;
using permsweep_test::capture_cout;
using permsweep_test::closed_form;

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

struct Case {
  const char* name;
  arrangement slots;
  std::int32_t expected;
};

// With root 14 and slot 1 at 15, the maximum for every leaf is 15, so 14 < 15 passes although all
// leaves are below 14. With root 8, smaller slots 1 and 2 and a leaf of 8, that leaf's maximum is
// 8, and 8 < 8 fails.
const Case cases[] = {
    {"ascending labels", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 1},
    {"largest label at the root", {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 0},
    {"first leaf below the root", {14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}, 0},
    {"slot 1 above the root", {14, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 1},
    {"slot 2 above the root", {8, 1, 9, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}, 1},
    {"every leaf above the root", {3, 1, 2, 4, 5, 6, 7, 15, 14, 13, 12, 11, 10, 9, 8}, 1},
    {"last leaf below the root", {8, 1, 2, 3, 4, 5, 6, 15, 14, 13, 12, 11, 10, 9, 7}, 0},
    {"leaf equal to the root", {8, 1, 2, 3, 4, 5, 6, 9, 10, 11, 8, 12, 13, 14, 15}, 0},
    {"third level never read", {8, 1, 2, 0, 0, 0, 0, 9, 10, 11, 12, 13, 14, 15, 16}, 1},
    {"slots 1 and 2 equal to the root", {5, 5, 5, 0, 0, 0, 0, 6, 6, 6, 6, 6, 6, 6, 6}, 1},
    {"root at the cap, all slots larger",
     {15, 16, 16, 0, 0, 0, 0, 16, 16, 16, 16, 16, 16, 16, 16},
     0},
    {"root above the cap, all slots larger",
     {16, 20, 20, 0, 0, 0, 0, 20, 20, 20, 20, 20, 20, 20, 20},
     0},
    {"negative root, negative slots", {-3, -4, -5, 0, 0, 0, 0, -2, -2, -2, -2, -2, -2, -2, -2}, 1},
    {"most negative root below everything",
     {int_min, int_min, int_min, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, int_min},
     0},
    {"largest 32-bit value in slot 1", {14, int_max, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
};

TEST(Mintree, JudgesTableOfArrangementsAndWritesLoseOnlyOnFailure) {
  for (const Case& c : cases) {
    capture_cout captured;
    EXPECT_EQ(mintree(c.slots.data()), c.expected) << c.name;
    EXPECT_EQ(captured.text(), c.expected == 1 ? "" : "lose") << c.name;
    // The oracle is checked here against hand-set verdicts, because the generated arrangements
    // below have no other source of truth.
    EXPECT_EQ(closed_form(c.slots), c.expected) << c.name << " (oracle disagrees with the table)";
  }
}

// Slots 1 and 2 and every other leaf above the root, so that each leaf alone decides.
TEST(Mintree, EachLeafAloneBelowOrAtTheRootFails) {
  const arrangement passing{8, 1, 2, 0, 0, 0, 0, 9, 10, 11, 12, 13, 14, 15, 16};
  capture_cout captured;
  ASSERT_EQ(mintree(passing.data()), 1);
  for (std::size_t k = 7; k < passing.size(); ++k) {
    // With the root at 8, both 7 and 8 give max(8, 1, 2, v) = 8, and 8 < 8 fails; int_min takes
    // the same case to the end of the range.
    for (const std::int32_t v : {int_min, 7, 8}) {
      arrangement slots = passing;
      slots[k] = v;
      EXPECT_EQ(mintree(slots.data()), 0) << "leaf " << k << " = " << v;
    }
  }
}

TEST(Mintree, IgnoresTheThirdLevel) {
  // One arrangement that fails and one that passes, whatever slots 3 .. 6 would mean as leaves.
  const struct {
    arrangement slots;
    std::int32_t expected;
  } starts[] = {{{14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}, 0},
                {{3, 1, 2, 4, 5, 6, 7, 15, 14, 13, 12, 11, 10, 9, 8}, 1}};
  capture_cout captured;
  for (const auto& start : starts) {
    arrangement slots = start.slots;
    // Read as leaves, values up to 3 would fail the start with root 3; read as slots 1 or 2, 15
    // and int_max would pass the start with root 14.
    for (const std::int32_t v : {int_min, -1, 0, 3, 14, 15, int_max}) {
      for (std::size_t k = 3; k <= 6; ++k) {
        // Earlier values stay in place, so mixed third levels are judged too, not only uniform
        // ones.
        slots[k] = v;
        EXPECT_EQ(mintree(slots.data()), start.expected)
            << "root " << slots[0] << ", slot " << k << " = " << v;
      }
    }
  }
}

TEST(Mintree, AgreesWithClosedFormOnGeneratedArrangements) {
  std::mt19937 gen(20261220);
  // Narrow ranges make ties and repeats common; the wide one covers the whole signed range.
  const std::pair<std::int32_t, std::int32_t> ranges[] = {
      {1, 15}, {13, 17}, {-2, 2}, {int_min, int_max}};
  // Holds back the "lose" of each failing arrangement, which would otherwise flood the test's own
  // output.
  capture_cout captured;
  for (const auto& [lo, hi] : ranges) {
    std::uniform_int_distribution<std::int32_t> value(lo, hi);
    for (int trial = 0; trial < 20000; ++trial) {
      arrangement slots{};
      for (auto& slot : slots) {
        slot = value(gen);
      }
      ASSERT_EQ(mintree(slots.data()), closed_form(slots))
          << "range [" << lo << ", " << hi << "] trial " << trial;
    }
  }
  arrangement labels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int trial = 0; trial < 20000; ++trial) {
    std::shuffle(labels.begin(), labels.end(), gen);
    ASSERT_EQ(mintree(labels.data()), closed_form(labels)) << "shuffled labels, trial " << trial;
  }
}

// Judges every run of W consecutive arrangements (wrapping, so each sits in every lane) in lanes.
template <std::size_t W>
void expect_lanes_agree_with_scalar(const std::vector<arrangement>& arrangements,
                                    const char* what) {
  const std::size_t count = arrangements.size();
  for (std::size_t first = 0; first < count; ++first) {
    std::array<permsweep::lane<W>, permsweep::a> lanes{};
    for (std::size_t l = 0; l < W; ++l) {
      for (std::size_t k = 0; k < lanes.size(); ++k) {
        // Lane l takes slot k of arrangement first + l. From 15 arrangements with W = 4 and first
        // = 13, the lanes hold arrangements 13, 14, 0 and 1; with W = 16 the last lane repeats the
        // first.
        lanes[k].set(l, arrangements[(first + l) % count][k]);
      }
    }
    const permsweep::lane<W> mask = permsweep::root_condition(lanes.data());
    bool all = true;
    for (std::size_t l = 0; l < W; ++l) {
      const bool scalar = permsweep::root_condition(arrangements[(first + l) % count].data());
      // A true lane is -1, all bits set, and a false one 0. A failed assertion leaves only this
      // helper, not the test that called it.
      ASSERT_EQ(mask[l], scalar ? -1 : 0) << what << ", arrangement " << (first + l) % count;
      all = all && scalar;
    }
    ASSERT_EQ(permsweep::all_pass(mask), all) << what << ", lanes from " << first;
  }
}

template <class Width>
class RootCondition : public ::testing::Test {};
TYPED_TEST_SUITE(RootCondition, permsweep_test::lane_widths, permsweep_test::width_name);

TYPED_TEST(RootCondition, LanesAgreeWithOneArrangementAtATime) {
  constexpr std::size_t W = TypeParam::value;
  std::vector<arrangement> table;
  for (const Case& c : cases) {
    table.push_back(c.slots);
  }
  expect_lanes_agree_with_scalar<W>(table, "table of cases");

  std::mt19937 gen(1220);
  std::uniform_int_distribution<std::int32_t> narrow(13, 17);
  std::uniform_int_distribution<std::int32_t> wide(int_min, int_max);
  std::vector<arrangement> generated(4000);
  for (std::size_t i = 0; i < generated.size(); ++i) {
    for (auto& slot : generated[i]) {
      // Even arrangements crowd around the cap of 15 and odd ones span the whole range, so
      // neighbouring lanes mix both kinds.
      slot = i % 2 == 0 ? narrow(gen) : wide(gen);
    }
  }
  expect_lanes_agree_with_scalar<W>(generated, "generated arrangements");
}

// The verdict tests compare results alone and would not show a build that fell back to plain
// lanes, so the build's expectation in EXPECT_VECTOR_LANES is compared here.
TEST(Lanes, AreCompilerVectorsExactlyWhereTheTargetHasAVectorUnit) {
  EXPECT_EQ(permsweep::vector_lanes, EXPECT_VECTOR_LANES != 0);
}

}  // namespace
