#pragma once
// The input surface over the play area of the game scene: a press or a drag aims the cannon, the
// release fires, and entering or leaving the pad tells the cannon whether the finger is over the
// play area. The pad ends at the cannon's mouth: a press beside or below the cannon would aim
// almost flat and fire by accident. Two HUD images stop taking touches while the player drags, so a drag that
// passes over them does not press them. One per game scene; it sits on an interface rectangle that is a
// raycast target.
#include <functional>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace eng {
class Graphic;
}

// A screen point (reference units, bottom-left origin) in the aiming frame: reference units
// with the origin at the screen centre. Screen points already come in reference units, so the
// gesture factor (reference width / screen width) is 1 unless a caller gives its own screen.
eng::Vec2 ScreenPosToPixel(eng::Vec2 screenPoint, eng::Vec2 screenSize, float referenceWidth);
eng::Vec2 ScreenPosToPixel(eng::Vec2 screenPoint);

class TouchPad : public eng::PointerHandler {
 public:
  TouchPad();
  ~TouchPad() override;
  static TouchPad* Instance() { return s_instance; }

  eng::Graphic* imgButtonBagOfMonkey = nullptr;
  eng::Graphic* imgPowerBallOfMonkey = nullptr;
  // Run with false while dragging and with true on release.
  std::function<void(bool)> actForMonkeyAnim;
  // Whether the HUD's power ball is full (the HUD tells; the pad only reads it).
  std::function<bool()> isFullPowerBallOfMonkey;

  // The screen point that, pressed or released, aims the cannon at `angle` (degrees, 0 straight
  // up, positive to the left), `distance` reference units from the cannon, or nearer where that
  // would be below the pad. An angle the pad cannot reach gives its corner on that side, which
  // aims at the cannon's limit. For scripted play.
  static eng::Vec2 ScreenPointForAngle(float angle, float distance = 300.0f);
  // The pad's lower edge in the aiming frame: the height of the cannon's mouth with the barrel
  // upright. Nothing without a cannon.
  static std::optional<float> MouthHeight();

  void OnPointerDown(const eng::PointerEvent& event) override;
  void OnDrag(const eng::PointerEvent& event) override;
  void OnPointerUp(const eng::PointerEvent& event) override;
  void OnPointerClick(const eng::PointerEvent& event) override;
  void OnPointerEnter(const eng::PointerEvent& event) override;
  void OnPointerExit(const eng::PointerEvent& event) override;

 protected:
  void Awake() override;
  // Raises the pad's lower edge to the mouth, keeping its other edges.
  void Start() override;

 private:
  static bool GameRunning();

  static inline TouchPad* s_instance = nullptr;
};
