/*
 * Turns pointer events into calls on the cannon: a screen position goes through ScreenPosToPixel
 * into a frame centred on the screen and on to Rotate or Shoot. Press, drag, release and click
 * reach the cannon only while the session reports a running game, but enter and exit set IsOnRange
 * regardless. Start fits the pad's rectangle to MouthHeight, and ScreenPointForAngle works back
 * from the same height, so its points land on the fitted pad. The cannon and session are looked up
 * anew for each event and may be absent.
 */
#include "shooting/touch_pad.hpp"

#include <algorithm>
#include <cmath>

#include "bubbles/game_session.hpp"
#include "engine/core/node.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "player/global.hpp"
#include "shooting/cannon_controller.hpp"

eng::Vec2 ScreenPosToPixel(eng::Vec2 screenPoint, eng::Vec2 screenSize, float referenceWidth) {
  // Both axes use the width's factor, so shapes keep their proportions. With a reference width of
  // 720 and a screen 1440 wide the factor is 0.5, and x = 1080 becomes (1080 - 720) * 0.5 = 180. A
  // width of zero gives factor 1 instead of a division by zero.
  const float deviceGestureFactor = screenSize.x > 0.0f ? referenceWidth / screenSize.x : 1.0f;
  return (screenPoint - screenSize * 0.5f) * deviceGestureFactor;
}

eng::Vec2 ScreenPosToPixel(eng::Vec2 screenPoint) {
  return ScreenPosToPixel(screenPoint, eng::Screen::kReferenceSize, eng::Screen::kReferenceSize.x);
}

namespace {
// Scripted presses land this far inside the pad, so rounding never puts them on its edge.
constexpr float kAboveMouth = 1.0f;
}  // namespace

TouchPad::TouchPad()
    : eng::PointerHandler(eng::kPointerDown | eng::kPointerUp | eng::kPointerClick | eng::kPointerEnter |
                          eng::kPointerExit | eng::kBeginDrag | eng::kDrag) {
  s_instance = this;
}

TouchPad::~TouchPad() {
  // A pad created before this one is destroyed has already taken the slot and must keep it.
  if (s_instance == this) s_instance = nullptr;
}

void TouchPad::Awake() {
  // Installed before the flag is checked, so with the animation off the drag and release handlers
  // call an action that does nothing.
  actForMonkeyAnim = [](bool) {};
  if (!Global::turnOnAnimMonkeyPowerBall) return;
  actForMonkeyAnim = [this](bool accept) {
    if (imgButtonBagOfMonkey) imgButtonBagOfMonkey->SetRaycastTarget(accept);
    // Fullness is asked for at each call, not remembered from the last one.
    if (imgPowerBallOfMonkey && isFullPowerBallOfMonkey && isFullPowerBallOfMonkey())
      imgPowerBallOfMonkey->SetRaycastTarget(accept);
  };
}

bool TouchPad::GameRunning() {
  const GameSession* session = GameSession::Instance();
  return session && session->IsGameRunning();
}

std::optional<float> TouchPad::MouthHeight() {
  const CannonController* cannon = CannonController::Instance();
  if (!cannon) return std::nullopt;
  float height = cannon->GetNode().LocalPosition().y;
  // The base's offset counts by its length, not its y, which gives the upright reach for an offset
  // in any direction: (30, 40) adds 50.
  if (cannon->Avatar && cannon->BulletBase)
    height += cannon->Avatar->GetNode().LocalPosition().y + cannon->BulletBase->LocalPosition().Length();
  return height;
}

eng::Vec2 TouchPad::ScreenPointForAngle(float angle, float distance) {
  const CannonController* cannon = CannonController::Instance();
  const eng::Vec2 from = cannon ? cannon->GetNode().LocalPosition() : eng::Vec2{};
  const float radians = angle * eng::kDegToRad;
  // Angle 0 gives (0, 1) and 90 gives (-1, 0), so positive angles lean left.
  const eng::Vec2 direction{-std::sin(radians), std::cos(radians)};
  eng::Vec2 aim = from + direction * distance;
  if (const std::optional<float> mouth = MouthHeight(); mouth && aim.y <= *mouth + kAboveMouth) {
    // Along the aim to just above the mouth; past the pad's side (or pointing down), its corner.
    const float rise = *mouth + kAboveMouth - from.y;
    const float halfWidth = eng::Screen::kReferenceSize.x * 0.5f - kAboveMouth;
    // Scales the direction until it climbs by rise. With the cannon at y -500, the mouth at -400
    // and an angle of 60, rise is 101 and across is -0.866 * 101 / 0.5, about -175. From 90
    // degrees on, direction.y is not positive, so the side is picked by sign instead of dividing.
    const float across =
        direction.y > 0.0f ? direction.x * rise / direction.y : (angle > 0.0f ? -1.0f : 1.0f) * halfWidth;
    aim = {std::clamp(from.x + across, -halfWidth, halfWidth), from.y + rise};
  }
  // Undoes the centring of ScreenPosToPixel, so the result can serve as an event position.
  return aim + eng::Screen::kReferenceSize * 0.5f;
}

void TouchPad::Start() {
  const std::optional<float> mouth = MouthHeight();
  auto* rect = GetNode().GetComponent<eng::RectTransform>();
  const eng::Node* parent = GetNode().Parent();
  if (!mouth || !rect || !parent) return;
  const eng::UiRect outer = rect->ParentRect();
  const eng::Vec2 at = GetNode().LocalPosition();
  const eng::UiRect own = rect->LocalRect();
  const float bottom =
      eng::UiCanvas::ScreenToLocal(*parent, eng::Vec2{0.0f, *mouth} + eng::Screen::kReferenceSize * 0.5f).y;
  // A pad that already starts at or above the mouth is left alone; the edge is only ever raised.
  if (at.y + own.min.y >= bottom) return;
  // The margins are measured from the parent's edges: left and bottom first, then right and top.
  // Three come from the present rectangle, so only the bottom edge moves.
  rect->Stretch({at.x + own.min.x - outer.min.x, bottom - outer.min.y},
                {outer.max.x - (at.x + own.max.x), outer.max.y - (at.y + own.max.y)});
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
  // Outside the running check, so the images take touches again even when the game stopped during
  // the drag.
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
