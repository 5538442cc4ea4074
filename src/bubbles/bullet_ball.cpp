/*
 * Carries the look of a special ball through one pooled life. SetUpData and SetType both end in
 * TakeKind, which derives bullet count, guide angle, pop effect and picture from the kind, so
 * these follow a change of type. OnShotEffect starts the spinner's turn, Update advances it and
 * RecycleSelf stops it.
 */
#include "bubbles/bullet_ball.hpp"

#include "bubbles/bubble_pools.hpp"
#include "bubbles/bullet_looks.hpp"
#include "engine/core/node.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace {
bool IsBombKind(BubbleType type) {
  return type == BubbleType::Bomb || type == BubbleType::Bomb3 || type == BubbleType::Dynamite;
}

}  // namespace

void BulletBall::SetUpData(const BaseBubbleData& record, bool /*willReplaceExplosion*/) {
  BaseBubble::SetUpData(record, false);
  m_spinning = false;
  // An earlier flight as a spinner may have left the picture turned.
  if (Avatar) Avatar->GetNode().SetLocalRotation(0.0f);
  TakeKind();
}

void BulletBall::SetType(BubbleType type) {
  BaseBubble::SetType(type);
  TakeKind();
}

void BulletBall::TakeKind() {
  const BubbleType type = GetDataType();
  quantity = type == BubbleType::Bomb3 ? kTripleBombQuantity : 1;
  AngleGap = type == BubbleType::Bomb3 ? kTripleBombAngleGap : 0.0f;
  // The bombs burst in fire rather than the usual sparks.
  Explosions.assign(1, IsBombKind(type) ? kFireballExplosion : kDefaultExplosion);
  const std::string picture = DefaultBubblePicture(type);
  if (Avatar && !picture.empty()) Avatar->SetTexture(picture);
}

// This differs from the Explosions list for the rainbow ball: the list holds the default effect,
// while the bubbles it destroys show the rainbow one.
const char* BulletBall::ExplosionName() const {
  if (IsBombKind(GetDataType())) return kFireballExplosion;
  if (GetDataType() == BubbleType::Rainbow) return kRainbowExplosion;
  return kDefaultExplosion;
}

void BulletBall::OnShotEffect() {
  BaseBubble::OnShotEffect();
  if (GetDataType() != BubbleType::Shuriken || !Avatar) return;
  // In flight the spinner shows its blades turning.
  Avatar->SetTexture(std::string(DefaultBubblePicture(BubbleType::Shuriken)) + "/spin");
  m_spinning = true;
  SetUpdatesEveryStep(true);
}

void BulletBall::Update(float deltaTime) {
  // Only the base movement depends on IsMoving; the spin goes on after the ball has stopped, until
  // it is set up again or recycled.
  if (IsMoving) BaseBubble::Update(deltaTime);
  if (!m_spinning || !Avatar) return;
  eng::Node& avatar = Avatar->GetNode();
  // At 60 steps a second this adds about 26.7 degrees a step. The fmod keeps the angle under 360,
  // so 350 turns into about 16.7.
  avatar.SetLocalRotation(std::fmod(avatar.LocalRotation() + kSpinSpeed * deltaTime, 360.0f));
  SetUpdatesEveryStep(true);
}

void BulletBall::RecycleSelf() {
  m_spinning = false;
  BaseBubble::RecycleSelf();
}
