/*
 * Gives a coloured bubble's pop its own tint. The colour passed to SetColor is turned into a tint
 * and kept until OnExplodeEffect writes it into the particle bursts taken from the board's pools,
 * so the colour must be set before the pop. Colours without a tint of their own pop in white.
 */
#include "bubbles/bubble_normal_color.hpp"

#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_events.hpp"
#include "engine/core/node.hpp"
#include "engine/render/particle_burst.hpp"

namespace {
BubbleController* Board() { return BubbleController::Instance(); }
}  // namespace

eng::Color BubbleNormalColor::TintFor(BubbleColor c) {
  switch (c) {
    case BubbleColor::Red:
      return {1.0f, 0.0f, 0.0f, 1.0f};
    case BubbleColor::Blue:
      return {0.0f, 0.0f, 1.0f, 1.0f};
    case BubbleColor::Green:
      return {0.0f, 1.0f, 0.0f, 1.0f};
    case BubbleColor::Cyan:
      return {0.0f, 1.0f, 1.0f, 1.0f};
    case BubbleColor::Orange:
      return {1.0f, 165.0f / 255.0f, 0.0f, 1.0f};
    case BubbleColor::Purple:
      return {128.0f / 255.0f, 0.0f, 128.0f / 255.0f, 1.0f};
    default:
      return eng::Color::White();
  }
}

void BubbleNormalColor::SetUpData(const BaseBubbleData& record, bool /*willReplaceExplosion*/) {
  // The normal pop effect is always listed.
  BaseBubble::SetUpData(record, false);
  HitSpecial = false;
}

void BubbleNormalColor::SetColor(BubbleColor c) {
  BaseBubble::SetColor(c);
  color = TintFor(c);
}

void BubbleNormalColor::OnExplodeEffect() {
  for (eng::Node* effect : explodeEffects) {
    if (effect) effect->SetActive(true);
  }
  BubbleController* board = Board();
  // Without a board there are no pooled effects and no pop sound, but the bubble's own effect
  // nodes are already switched on.
  if (!board) return;
  for (const std::string& name : Explosions) {
    eng::Node* effect = board->SpawnPooled(name, GetNode().Parent());
    if (!effect) continue;
    // Effect and bubble share a parent, so the same local position puts the burst right on the
    // bubble.
    effect->SetLocalPosition(GetNode().LocalPosition());
    if (auto* burst = effect->GetComponent<eng::ParticleBurst>()) burst->Settings().startColor = color;
  }
  PublishGameEvent(events::Sound{SoundCue::BallPop});
}
