/*
 * Sets up levels on the headless board and checks what the controller derives from the tiles:
 * where the container hangs, which row is the anchor and which colours are listed. The remaining
 * tests drop bubbles and follow two separate measures, the list of bubbles on stage and the number
 * still falling. Setup results can be read at once, while drops need the engine to run.
 */
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "engine/core/stepping.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace bubbles_test {
namespace {

TEST_F(BoardTest, TheContainerHangsShortLevelsUnderTheTopAndLongOnesDownToTheWindow) {
  struct Case {
    int rows, firstRow, lastRow, rowsOnScreen;
    int anchorRow;
    int offsetRows;  // container offset in row pitches
  };
  const Case cases[] = {
      {5, 0, 4, 9, 0, 4},     // 9 - 5: row r hangs right under the top border
      {30, 1, 29, 13, 1, 1},  // 1 + 29 - 30 + 1: the farthest row at the bottom of the window
      {20, 1, 7, 13, 1, -7},  // 13 > 8: hanging from the top again, row 0 left empty
  };
  for (const Case& c : cases) {
    board->rowsOnScreen = c.rowsOnScreen;
    board->SetUpLevel(Rows(c.rows, c.firstRow, c.lastRow));
    // Rows overlap by 7, so the pitch is 64 - 7 = 57. An offset of 4 rows is 228 and one of -7
    // rows is -399.
    const float pitch = kCell - 7.0f;
    EXPECT_EQ(board->Matrix().AnchorRow(), c.anchorRow) << c.rows << " rows";
    EXPECT_FLOAT_EQ(board->spawnField->LocalPosition().y, pitch * static_cast<float>(c.offsetRows));
    // Holds for the cases that hang from the top: 9 - 5 = 4 and 13 - 20 = -7. The 30-row level has
    // offset 1, not 13 - 30 = -17, and is skipped. Row 0 of the first case is centred at 530 -
    // 28.5 = 501.5.
    if (c.offsetRows == c.rowsOnScreen - c.rows) {
      // Row r is centred at AnchorPoint - pitch * (r + 0.5) in the world.
      EXPECT_NEAR(At(c.firstRow, 0)->GetNode().Position().y, kAnchorY - pitch * (c.firstRow + 0.5f), 0.01f);
    }
    EXPECT_NEAR(board->borderTop->Position().y, board->SpawnFieldTopPosY + 0.5f * kCell, 0.01f)
        << "the top border sits half a cell over the grid's top";
    EXPECT_EQ(board->borderTop->Parent(), board->spawnField) << "and travels with the grid";
    // The same board serves the next case, so this case's bubbles are removed first.
    for (BaseBubble* bubble : board->BubblesList()) bubble->KillWhenEndGame();
  }
}

TEST_F(BoardTest, AnchorRowIsTheTopmostTileRowWhateverTheFileOrder) {
  XMLLevel level = Rows(6, 1, 3);
  // The row 0 tile is added last, so taking the first tile's row as the anchor would give 1.
  level.Tiles.push_back({static_cast<int>(BubbleType::Iron), 0, 0, 4});
  board->SetUpLevel(level);
  EXPECT_EQ(board->Matrix().AnchorRow(), 0);
  EXPECT_TRUE(At(0, 4)->IsAnchor());
  EXPECT_FALSE(At(1, 4)->IsAnchor());
}

TEST_F(BoardTest, OnlyColourTilesListTheirColoursOnStage) {
  XMLLevel level;
  level.Rows = 2;
  level.Columns = 11;
  level.Tiles = {{static_cast<int>(BubbleType::ColorIce), static_cast<int>(BubbleColor::Cyan), 0, 0},
                 {static_cast<int>(BubbleType::MagicBrick), static_cast<int>(BubbleColor::Green), 0, 1},
                 {static_cast<int>(BubbleType::Color), static_cast<int>(BubbleColor::Red), 0, 2},
                 {static_cast<int>(BubbleType::Color), static_cast<int>(BubbleColor::Cyan), 0, 3}};
  board->SetUpLevel(level);
  // Cyan is listed because of the last tile, not the coloured ice, and the magic brick's green is
  // absent. The order isn't that of the tiles, where red comes before cyan.
  EXPECT_EQ(board->listColorsOnStage, (std::vector<BubbleColor>{BubbleColor::Cyan, BubbleColor::Red}));
  EXPECT_EQ(At(0, 0)->Avatar->TextureName(), "bubble/Cyan");
  EXPECT_EQ(At(0, 1)->Avatar->TextureName(), "bubble/MagicBrick");
  EXPECT_EQ(At(0, 1)->GetColor(), BubbleColor::None) << "a magic brick takes no colour from its tile";
}

TEST_F(BoardTest, AFallingCopyLostBelowTheViewStillCountsAsLanded) {
  // The camera supplies the view that the copies fall out of.
  engine.CreateNode("Camera")->AddComponent<eng::Camera>();
  board->SetUpLevel(Rows(3, 0, 2));
  board->DestroyBubble(At(2, 0), false, true, true, 0.0f, 1.0f, nullptr);
  board->DestroyBubble(At(2, 1), false, true, true, 0.0f, 1.0f, nullptr);
  ASSERT_EQ(board->numBubbleFalling, 2);
  EXPECT_GE(eng::RunUntil(
                engine, [&] { return board->numBubbleFalling == 0; }, eng::StepsFor(5.0)),
            0);
}

TEST_F(BoardTest, NoMoreBubblesOnStageExactlyWhenTheListIsEmpty) {
  // The level has two rows but tiles in row 0 alone, which makes 11 bubbles.
  board->SetUpLevel(Rows(2, 0, 0));
  EXPECT_FALSE(board->CheckNoMoreBubbleOnStage());
  board->DestroyAllTheRest();
  eng::RunFor(engine, 0.3);
  EXPECT_TRUE(board->CheckNoMoreBubbleOnStage());
  // The stage counts as empty although all 11 dropped bubbles are still falling, so an empty list
  // doesn't mean that the drops have landed.
  EXPECT_EQ(board->numBubbleFalling, 11);
}

}  // namespace
}  // namespace bubbles_test
