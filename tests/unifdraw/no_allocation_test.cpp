/*
 * Checks the allocation counter itself, then uses it to show that drawing and formatting numbers
 * never reach the global operator new. Both tests compare readings taken around the measured
 * calls, since the test framework allocates too.
 */
#include <gtest/gtest.h>

#include <array>
#include <new>
#include <random>

#include "counting_new.hpp"
#include "general_format.hpp"
#include "uniform.hpp"

namespace {

// Each form counts once, and what the nothrow forms return is freed by the plain delete, as a
// delete-expression frees it (a sanitizer reports a mismatched pair).
TEST(CountingNew, CountsEveryFormAndFreesWithThePlainDelete) {
  struct Case {
    const char* form;
    // The operators are called as functions because a compiler may elide the allocation of a
    // new-expression, which would then go uncounted.
    void* (*allocate)();
    void (*release)(void*);
  };
  const Case cases[] = {
      {"new", [] { return ::operator new(1); }, [](void* p) { ::operator delete(p); }},
      {"new[]", [] { return ::operator new[](1); }, [](void* p) { ::operator delete[](p); }},
      {"nothrow new", [] { return ::operator new(1, std::nothrow); },
       [](void* p) { ::operator delete(p); }},
      {"nothrow new[]", [] { return ::operator new[](1, std::nothrow); },
       [](void* p) { ::operator delete[](p); }},
  };
  for (const Case& c : cases) {
    const std::size_t before = test_support::allocations();
    void* p = c.allocate();
    EXPECT_EQ(test_support::allocations(), before + 1) << c.form;
    EXPECT_NE(p, nullptr) << c.form;
    c.release(p);
  }
}

TEST(HotPath, DrawingAndFormattingAllocateNothing) {
  std::mt19937 mt(5489);
  const unifdraw::uniform_dist dist;
  std::array<char, unifdraw::general_capacity> out{};
  std::size_t written = 0;
  // Read after the generator, distribution and buffer are set up, so only the loop is measured.
  const std::size_t before = test_support::allocations();
  for (int i = 0; i < 10000; ++i) {
    written += unifdraw::format_general(dist(mt), unifdraw::exponent_digits(), out).size();
  }
  EXPECT_EQ(test_support::allocations(), before);
  // Shows that the loop really produced text.
  EXPECT_GT(written, 0u);
}

}  // namespace
