#pragma once
// The game screen's interface, laid out for a phone held upright (reference 720 x 1280, y up,
// canvas origin at the centre). From the top:
//
//   TopBar     the top 150 units, never covered by the board (GameSceneLayout::kTopOffset starts
//              the board below it): pause button, level number, score, star bar, targets, shots.
//   TouchPad   the play area below the top bar (aiming and shooting), under everything else.
//   Effects    praise text, combo texts, floating scores, confetti.
//   BottomBar  the bottom 190 units, kept empty here for the special-ball bar (the slots left and
//              right of the cannon, kBottomSlots) and the power bar (kPowerBarSlot); add widgets as
//              children of "Game UI/BottomBar".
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
  // Where the special-ball slots go in the bottom bar: centres from its bottom-left corner.
  static constexpr eng::Vec2 kBottomSlots[4] = {{70, 95}, {190, 95}, {530, 95}, {650, 95}};
  // Where the power bar goes: the bottom bar's right half above the slots.
  static constexpr eng::Vec2 kPowerBarSlot{540.0f, 170.0f};
  static constexpr float kMinTextSize = 28.0f;
};

// Builds the HUD canvas "Game UI" with every widget and hands them to a new GameUI.
// `boardTop` is the board's visible top edge (it rides with the camera).
GameUI* BuildGameUi(eng::Engine& engine, eng::SpriteRenderer* background, eng::Node* boardTop);
