#pragma once
// The measurements of the game's board and cannon, and its point values: the rules and the scene
// build the same board from them.
struct BoardLayout {
  // The reference screen the game is laid out on.
  static constexpr float kScreenWidth = 720.0f;
  static constexpr float kScreenHeight = 1280.0f;
  static constexpr float kCellSize = 64.0f;
  static constexpr float kCellOffsetY = 7.0f;
  static constexpr int kRowsOnScreen = 13;
  // The board starts under the HUD's top bar (GameUiLayout::kTopBarHeight), which it never hides.
  static constexpr float kTopOffset = 150.0f;
  // The anchor (the top of the visible board) in the camera's space: 640 - kTopOffset.
  static constexpr float kAnchorY = 490.0f;
  // Where the cannon stands in the camera's view, and how far up its barrel the mouth is.
  static constexpr float kCannonY = -500.0f;
  static constexpr float kMouthLength = 90.0f;
  static constexpr float kRotationLimit = 75.0f;
  // The camera waits this high while a level is laid out.
  static constexpr float kCameraParkY = 10000.0f;
  // The side walls' inner faces, either side of the middle, in cells.
  static constexpr float kWallFaceCells = 5.5f;
  static constexpr float kShotRadius = 18.0f;
  static constexpr float kHangingRadius = 30.0f;
  // The cannon's straight reach walks in steps of 0.03 of the screen's width.
  static constexpr float kReachStep = 0.03f * 720.0f;

  static constexpr int kScoreExplosion = 100;
  static constexpr int kScoreDrop = 200;
  static constexpr int kScoreRemain = 250;
  // The end-of-level shower flies at most this many of the shots left; the last one scores the rest.
  static constexpr int kSumUpBursts = 100;
};
