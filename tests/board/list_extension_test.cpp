/*
 * Checks the list helpers for bubbles, the colour filter and the comparer that lets cells serve as
 * keys. The list helpers treat two bubbles in the same cell as the same entry, even when they are
 * different objects, and they keep the order of the list. Pointers are compared in the results, so
 * the tests also show which of two such bubbles is kept.
 */
#include "board/list_extension.hpp"

#include <gtest/gtest.h>

#include <unordered_map>

#include "board/bubble_matrix_comparer.hpp"
#include "board/varn_utils.hpp"
#include "board_fakes.hpp"

namespace {

class ListExtensionTest : public ::testing::Test {
 protected:
  TestBubble& Make(int row, int column, BubbleType type = BubbleType::Color,
                   BubbleColor color = BubbleColor::Red) {
    TestBubble& bubble = m_bubbles.emplace_back(type, color);
    bubble.SetUpPos({row, column});
    return bubble;
  }
  // A deque keeps references to its elements valid when more are added at the end. A vector could
  // move them and break the references that Make has returned.
  std::deque<TestBubble> m_bubbles;
};

TEST_F(ListExtensionTest, MembershipGoesByCellAndOrderIsKept) {
  TestBubble& a = Make(1, 1);
  TestBubble& b = Make(1, 2);
  TestBubble& c = Make(2, 0);
  TestBubble& sameCellAsB = Make(1, 2);

  std::vector<BoardBubble*> list;
  ListExtension::AddNotNull(list, &a);
  ListExtension::AddNotNull(list, nullptr);
  ListExtension::AddNotNull(list, &b);
  EXPECT_EQ(list, (std::vector<BoardBubble*>{&a, &b}));

  // The second bubble in cell (1, 2) is refused because b already holds that cell, and c is added
  // once although it is passed twice.
  ListExtension::AddRangeExclusive(list, {&sameCellAsB, &c, &a, &c});
  EXPECT_EQ(list, (std::vector<BoardBubble*>{&a, &b, &c}));

  // The first bubble of a cell stays, so here b is the one dropped.
  EXPECT_EQ(ListExtension::Distinct({&c, &a, &sameCellAsB, &c, &b}),
            (std::vector<BoardBubble*>{&c, &a, &sameCellAsB}));

  std::vector<BoardBubble*> rest{&c, &a, &b, &a};
  // Both entries of a go, and b goes through the other bubble in its cell.
  ListExtension::Exclusive(rest, {&a, &sameCellAsB});
  EXPECT_EQ(rest, (std::vector<BoardBubble*>{&c}));
}

TEST_F(ListExtensionTest, FilterByColorKeepsTheKindsThatJoinAClusterOfThatColour) {
  TestBubble& red = Make(0, 0);
  TestBubble& blue = Make(0, 1, BubbleType::Color, BubbleColor::Blue);
  TestBubble& redIce = Make(0, 2, BubbleType::ColorIce, BubbleColor::Red);
  TestBubble& redMagic = Make(0, 3, BubbleType::MagicBrick, BubbleColor::Red);
  TestBubble& rainbow = Make(0, 4, BubbleType::Rainbow, BubbleColor::Green);
  TestBubble& warp = Make(0, 5, BubbleType::Warp, BubbleColor::Red);
  TestBubble& iron = Make(0, 6, BubbleType::Iron, BubbleColor::Red);
  // The green rainbow passes for red, while the red warp and iron bubbles do not, so kind is
  // checked as well as colour. The null entry is skipped.
  EXPECT_EQ(VarnUtils::FilterByColor({&red, &blue, &redIce, nullptr, &redMagic, &rainbow, &warp, &iron},
                                     BubbleColor::Red),
            (std::vector<BoardBubble*>{&red, &redIce, &redMagic, &rainbow}));
}

TEST(BubbleMatrixComparerTest, KeysHashContainersByCell) {
  // One class serves as both hash and equality, with one argument for the first and two for the
  // second.
  std::unordered_map<Cell, int, BubbleMatrixComparer, BubbleMatrixComparer> byCell;
  byCell[{3, 5}] = 1;
  byCell[{35, 0}] = 2;
  byCell[{-1, 12}] = 3;
  byCell[{3, 5}] += 10;
  EXPECT_EQ(byCell.size(), 3u);
  EXPECT_EQ(byCell.at({3, 5}), 11);
  EXPECT_EQ(byCell.at({-1, 12}), 3);
  const BubbleMatrixComparer comparer;
  EXPECT_EQ(comparer(Cell{7, 8}), comparer(Cell{7, 8}));
  EXPECT_TRUE(comparer(Cell{7, 8}, Cell{7, 8}));
  EXPECT_FALSE(comparer(Cell{7, 8}, Cell{8, 7}));
}

}  // namespace
