/*
 * Checks the seeded generator in two ways: exact values for repeatability, and bounds and spread
 * over many draws for its integer and float ranges. The seeds are fixed, so the statistical checks
 * give the same result on every run.
 */
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace eng {
namespace {

TEST(Random, ASeedGivesTheSameSequenceAndReseedingRestartsIt) {
  Random a(42);
  Random b(42);
  Random c(43);
  std::vector<std::uint64_t> first;
  for (int i = 0; i < 100; ++i) {
    first.push_back(a.NextU64());
    EXPECT_EQ(first.back(), b.NextU64());
  }
  EXPECT_NE(first[0], c.NextU64());
  a.Seed(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU64(), first[static_cast<std::size_t>(i)]);
  // Recorded replays depend on the exact sequence: pin it so a change of generator shows.
  EXPECT_EQ(Random(1).NextU64(), 12966619160104079557ull);
  // Pins the mapping from raw draw to range as well.
  EXPECT_EQ(Random(1).Range(0, 1000), 557);
}

TEST(Random, IntegerRangesExcludeTheUpperBoundAndCoverEveryValue) {
  Random r(7);
  struct Case {
    int min, max;
  };
  for (const Case c : {Case{0, 2}, Case{1, 8}, Case{-5, 5}, Case{0, 12}, Case{100, 101}}) {
    // One counter per possible value, indexed by its distance from min.
    std::vector<int> seen(static_cast<std::size_t>(c.max - c.min), 0);
    for (int i = 0; i < 4000; ++i) {
      const int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++seen[static_cast<std::size_t>(v - c.min)];
    }
    const int expected = 4000 / (c.max - c.min);
    // The margin is a quarter of the expected count plus 5: for 0..12 that is 333, give or take
    // about 88.
    for (int count : seen) EXPECT_NEAR(count, expected, expected * 0.25 + 5) << c.min << ".." << c.max;
  }
  // Empty and reversed ranges give the lower bound; the full int range does not overflow.
  EXPECT_EQ(r.Range(3, 3), 3);
  EXPECT_EQ(r.Range(5, -5), 5);
  for (int i = 0; i < 100; ++i) EXPECT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, FloatRanges) {
  Random r(9);
  // Started at the opposite ends so that the draws pull them apart.
  float lowest = 1.0f, highest = 0.0f, sum = 0.0f;
  for (int i = 0; i < 10000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    sum += v;
    const float w = r.Range(-0.3f, 0.6f);
    ASSERT_GE(w, -0.3f);
    // Unlike the integer form, the float range may return its upper bound.
    ASSERT_LE(w, 0.6f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_NEAR(sum / 10000.0f, 0.5f, 0.02f);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace eng
