#pragma once
// The game screen's interface, laid out for a phone held upright (reference 720 x 1280, y up,
// canvas origin at the centre). From the top:
//
//   TopBar     the top 150 units, never covered by the board (GameSceneLayout::kTopOffset starts
//              the board below it): pause button, level number, score, star bar, targets, shots.
//   TouchPad   the play area below the top bar (aiming and shooting), under everything else.
//   Effects    praise text, combo texts, floating scores, confetti.
//   BottomBar  the bottom 190 units: the power bar at the right (kPowerBarSlot,
//              power_bar_ui.hpp) with the monkey under it, or, in the classic look, with the
//              special-ball slots left and right of the cannon (kBottomSlots).
//   Popups     pause menu (two switch slots "Pause/Content/SoundSlot" and "MusicSlot"), the
//              replay/quit confirmation, victory, defeat, rate prompt, save-me offer, level failure.
//
// Every text is at least 28 units high, 14 pixels on a 360 x 640 screen.
#include "engine/core/math.hpp"

namespace eng {
class Engine;
class Node;
class SpriteRenderer;
}  // namespace eng
class GameUI;

struct GameUiLayout {
  static constexpr float kTopBarHeight = 150.0f;
  static constexpr float kBottomBarHeight = 190.0f;
  // Everything of the bottom bar stays below the cannon's mouth, where aiming starts.
  // The special-ball slots, in SpecialBulletBar's slot order, as centres from the bottom bar's
  // bottom-left corner: two left of the hamster, three along the right edge.
  static constexpr eng::Vec2 kBottomSlots[5] = {{56, 50}, {56, 144}, {478, 50}, {578, 50}, {676, 50}};
  // The power bar spans the right side; in the monkey's look the monkey stands under it with its
  // bag, and the menu of power balls folds out of the bag along a row above the bar.
  static constexpr eng::Vec2 kPowerBarSlot{566.0f, 180.0f};
  static constexpr eng::Vec2 kPowerBarSize{236.0f, 36.0f};
  // Where the full bar's power ball sits, from the bar's centre: near its right end, its glow
  // still on screen.
  static constexpr eng::Vec2 kPowerBallOnBar{kPowerBarSize.x * 0.5f - 34.0f, 0.0f};
  static constexpr eng::Vec2 kMonkeyFeet{505.0f, 4.0f};
  static constexpr eng::Vec2 kMonkeyBag{606.0f, 42.0f};
  static constexpr float kMenuRowY = 290.0f;
  static constexpr float kMinTextSize = 28.0f;
};

// Builds the HUD canvas "Game UI" with every widget and hands them to a new GameUI.
// `boardTop` is the board's visible top edge (it rides with the camera).
GameUI* BuildGameUi(eng::Engine& engine, eng::SpriteRenderer* background, eng::Node* boardTop);
