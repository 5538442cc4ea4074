#pragma once
// A headless board: the bubble pools and a board controller with its anchor, container and top
// border, as the game scene sets them up, without a game session above it.
#include <gtest/gtest.h>

#include <vector>

#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_color_helper.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/bubble_pools.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "levels/xml_level.hpp"

namespace bubbles_test {

class BoardTest : public ::testing::Test {
 protected:
  static constexpr float kCell = 64.0f;
  static constexpr float kAnchorY = 530.0f;

  void SetUp() override {
    CreateBubblePools(kCell);
    eng::Node* root = engine.CreateNode("Board");
    root->SetActive(false);
    root->AddComponent<BubbleColorHelper>();
    board = root->AddComponent<BubbleController>();
    board->rowsOnScreen = 13;
    board->cellSize = kCell;
    board->curveSpring = [](float t) { return t < 1.0f ? 1.0f - t : 0.0f; };
    board->anchor = root->CreateChild("Anchor");
    board->anchor->SetLocalPosition({0.0f, kAnchorY});
    board->spawnField = root->CreateChild("SpawnField");
    board->spawnField->CreateChild("GridTop");
    board->borderTop = root->CreateChild("BorderTop");
    root->SetActive(true);
  }

  // Full rows of colour bubbles from row `firstRow` to `lastRow`, colours cycling.
  static XMLLevel Rows(int rows, int firstRow, int lastRow) {
    XMLLevel level;
    level.Rows = rows;
    level.Columns = 11;
    int colour = 0;
    for (int row = firstRow; row <= lastRow; ++row)
      for (int column = 0; column < (row % 2 ? 10 : 11); ++column)
        level.Tiles.push_back({static_cast<int>(BubbleType::Color), 1 + (colour++ % 7), row, column});
    return level;
  }

  BaseBubble* At(int row, int column) const {
    return BubbleController::AsBubble(board->Matrix().GetBubble(row, column));
  }

  eng::Engine engine;
  BubbleController* board = nullptr;
};

}  // namespace bubbles_test
