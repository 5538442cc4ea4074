#include "shooting/touch_pad.hpp"

#include <cmath>

#include "bubbles/game_session.hpp"
#include "engine/core/node.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/graphic.hpp"
#include "player/global.hpp"
#include "shooting/cannon_controller.hpp"

eng::Vec2 ScreenPosToPixel(eng::Vec2 screenPoint, eng::Vec2 screenSize, float referenceWidth) {
  const float deviceGestureFactor = screenSize.x > 0.0f ? referenceWidth / screenSize.x : 1.0f;
  return (screenPoint - screenSize * 0.5f) * deviceGestureFactor;
}

eng::Vec2 ScreenPosToPixel(eng::Vec2 screenPoint) {
  return ScreenPosToPixel(screenPoint, eng::Screen::kReferenceSize, eng::Screen::kReferenceSize.x);
}

TouchPad::TouchPad()
    : eng::PointerHandler(eng::kPointerDown | eng::kPointerUp | eng::kPointerClick | eng::kPointerEnter |
                          eng::kPointerExit | eng::kBeginDrag | eng::kDrag) {
  s_instance = this;
}

TouchPad::~TouchPad() {
  if (s_instance == this) s_instance = nullptr;
}

void TouchPad::Awake() {
  actForMonkeyAnim = [](bool) {};
  if (!Global::turnOnAnimMonkeyPowerBall) return;
  actForMonkeyAnim = [this](bool accept) {
    if (imgButtonBagOfMonkey) imgButtonBagOfMonkey->SetRaycastTarget(accept);
    if (imgPowerBallOfMonkey && isFullPowerBallOfMonkey && isFullPowerBallOfMonkey())
      imgPowerBallOfMonkey->SetRaycastTarget(accept);
  };
}

bool TouchPad::GameRunning() {
  const GameSession* session = GameSession::Instance();
  return session && session->IsGameRunning();
}

eng::Vec2 TouchPad::ScreenPointForAngle(float angle, float distance) {
  const CannonController* cannon = CannonController::Instance();
  const eng::Vec2 from = cannon ? cannon->GetNode().LocalPosition() : eng::Vec2{};
  const float radians = angle * eng::kDegToRad;
  const eng::Vec2 aim = from + eng::Vec2{-std::sin(radians), std::cos(radians)} * distance;
  return aim + eng::Screen::kReferenceSize * 0.5f;
}

void TouchPad::OnPointerDown(const eng::PointerEvent& event) {
  if (!GameRunning()) return;
  if (CannonController* cannon = CannonController::Instance())
    cannon->Rotate(ScreenPosToPixel(event.position), true);
}

void TouchPad::OnDrag(const eng::PointerEvent& event) {
  if (!GameRunning()) return;
  if (CannonController* cannon = CannonController::Instance())
    cannon->Rotate(ScreenPosToPixel(event.position), true);
  if (actForMonkeyAnim) actForMonkeyAnim(false);
}

void TouchPad::OnPointerUp(const eng::PointerEvent& event) {
  if (GameRunning()) {
    if (CannonController* cannon = CannonController::Instance())
      cannon->Shoot(ScreenPosToPixel(event.position), true);
  }
  if (actForMonkeyAnim) actForMonkeyAnim(true);
}

void TouchPad::OnPointerClick(const eng::PointerEvent& event) {
  if (!GameRunning()) return;
  if (CannonController* cannon = CannonController::Instance())
    cannon->Shoot(ScreenPosToPixel(event.position), true);
}

void TouchPad::OnPointerEnter(const eng::PointerEvent& /*event*/) {
  if (CannonController* cannon = CannonController::Instance()) cannon->IsOnRange = true;
}

void TouchPad::OnPointerExit(const eng::PointerEvent& /*event*/) {
  if (CannonController* cannon = CannonController::Instance()) cannon->IsOnRange = false;
}
