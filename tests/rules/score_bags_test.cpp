/*
 * Checks that a mouth reaches kMouthHalfWidth to either side of its bag, edges included, and that
 * an x outside the mouths gives -1.
 */
#include "rules/score_bags.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ScoreBags, ABubbleIsInTheBagWhoseMouthSpansIt) {
  struct Case {
    float x;
    int bag;
  };
  const float half = ScoreBags::kMouthHalfWidth;
  for (const Case& c :
       {Case{-292.0f, 0}, Case{-292.0f + half, 0}, Case{-292.0f - half, 0}, Case{-292.0f + half + 1.0f, -1},
        Case{0.0f, -1}, Case{150.0f, 1}, Case{150.0f - half - 1.0f, -1}, Case{292.0f, 2}, Case{360.0f, -1}})
    EXPECT_EQ(ScoreBags::At(c.x), c.bag) << c.x;
}

}  // namespace
