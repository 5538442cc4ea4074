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
  // The bottom bar's widgets stand between the score bags (up to about 100 units) and the
  // cannon's mouth (230), where aiming starts: nothing of theirs takes an aiming touch.
  // The classic look's special-ball slots, in SpecialBulletBar's slot order, as centres from the
  // bottom-left corner of the screen: one left of the hamster, three at the right. The fifth kind
  // comes only from boosts, which no screen offers yet: it has no place.
  static constexpr int kShownSlots = 4;
  static constexpr eng::Vec2 kBottomSlots[kShownSlots] = {{56, 146}, {482, 146}, {572, 146}, {662, 146}};
  // The power bar spans the right side over the slots; in the monkey's look the monkey stands
  // on the right score bag with its own bag beside it, and the menu of power balls folds out of
  // that bag along a row above the bar (it only takes touches while open).
  static constexpr eng::Vec2 kPowerBarSlot{536.0f, 208.0f};
  static constexpr eng::Vec2 kPowerBarSize{212.0f, 34.0f};
  // Where the full bar's power ball sits, from the bar's centre: near its right end.
  static constexpr eng::Vec2 kPowerBallOnBar{kPowerBarSize.x * 0.5f - 30.0f, 0.0f};
  static constexpr eng::Vec2 kMonkeyFeet{680.0f, 96.0f};
  static constexpr float kMonkeyScale = 0.6f;
  static constexpr eng::Vec2 kMonkeyBag{604.0f, 138.0f};
  static constexpr float kMenuRowY = 290.0f;
  static constexpr float kMinTextSize = 28.0f;
};

// Builds the HUD canvas "Game UI" with every widget and hands them to a new GameUI.
// `boardTop` is the board's visible top edge (it rides with the camera).
GameUI* BuildGameUi(eng::Engine& engine, eng::SpriteRenderer* background, eng::Node* boardTop);
