/*
 * Builds the pooled objects behind the board's bubbles and effects. CreateBubblePools registers a
 * builder function under each pool name, and a builder takes a bare root node and adds the
 * children, physics and components its kind needs. AddBubbleBehaviour picks the component for a
 * bubble, DefaultBubblePicture its first texture. The cell size is fixed into the builders when
 * the pools are made.
 */
#include "bubbles/bubble_pools.hpp"

#include <string>

#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_normal_color.hpp"
#include "bubbles/bullet_ball.hpp"
#include "bubbles/bullet_looks.hpp"
#include "bubbles/falling_ball.hpp"
#include "bubbles/obstacle_looks.hpp"
#include "bubbles/pooled_effect.hpp"
#include "engine/core/node.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "player/constants.hpp"
#include "rules/bullets.hpp"

namespace {
constexpr float kFallingRadius = 24.0f;

// An empty picture leaves the sprite without a texture, for objects whose look is only known
// later.
eng::SpriteRenderer* AddAvatar(eng::Node& root, float cellSize, const std::string& picture) {
  eng::Node* avatar = root.CreateChild("Avatar");
  auto* sprite = avatar->AddComponent<eng::SpriteRenderer>();
  sprite->SetSize({cellSize, cellSize});
  if (!picture.empty()) sprite->SetTexture(picture);
  return sprite;
}

void BuildBubble(BubbleType type, float cellSize, eng::Node& root) {
  root.SetTag(std::string(Constants::Tag::Bubble));
  AddAvatar(root, cellSize, DefaultBubblePicture(type));
  AddBubbleBehaviour(type, root);
  AddObstacleLook(type, root, cellSize);
}

void BuildFallingCopy(float cellSize, eng::Node& root) {
  root.SetLayer(kLayerFalling);
  AddAvatar(root, cellSize, {});
  auto* collider = root.AddComponent<eng::CircleCollider>(kFallingRadius);
  // Without friction a copy slides along what it touches instead of gripping it, and the bounce of
  // 0.5 takes speed out of each hit. Frozen rotation keeps the picture from rolling.
  collider->SetFriction(0.0f);
  collider->SetBounciness(0.5f);
  auto* body = root.AddComponent<eng::RigidBody>();
  body->SetType(eng::BodyType::Dynamic);
  body->SetFreezeRotation(true);
  root.AddComponent<FallingBall>();
}

void BuildPopEffect(eng::Node& root) {
  auto* burst = root.AddComponent<eng::ParticleBurst>();
  burst->SetSortingLayer(2);
  eng::ParticleSettings& s = burst->Settings();
  s.count = 10;
  s.texture = "fx/spark";
  s.speedMin = 120.0f;
  s.speedMax = 260.0f;
  s.sizeMin = 10.0f;
  s.sizeMax = 22.0f;
  s.lifetimeMin = 0.25f;
  s.lifetimeMax = 0.5f;
  s.shrink = true;
  root.AddComponent<PooledEffect>();
}

}  // namespace

std::string DefaultBubblePicture(BubbleType type) {
  switch (type) {
    case BubbleType::Color:
    case BubbleType::ColorIce:
    case BubbleType::Warp:
    case BubbleType::BulletStart:
    case BubbleType::Magic:
      return {};
    default:
      return std::string(IsSpecialBall(type) ? "ball/" : "bubble/") + std::string(BubbleTypeName(type));
  }
}

BaseBubble* AddBubbleBehaviour(BubbleType type, eng::Node& node) {
  // The kinds' own behaviours are added here, one case per kind, as they are written.
  if (IsSpecialBall(type)) return node.AddComponent<BulletBall>();
  // Special balls have already returned above, so a case for one of them here would not be
  // reached.
  switch (type) {
    case BubbleType::Color:
      return node.AddComponent<BubbleNormalColor>();
    default:
      return node.AddComponent<BaseBubble>();
  }
}

void CreateBubblePools(float cellSize, const BubblePoolSizes& sizes) {
  eng::PoolSystem& pools = eng::Pools();
  // The counter is cast straight to the enum, so BubbleType has to run from 0 to kBubbleTypeCount
  // - 1 without gaps. With the default sizes, Color gets 300 objects and every other kind 8.
  for (int value = 0; value < kBubbleTypeCount; ++value) {
    const auto type = static_cast<BubbleType>(value);
    const int size = type == BubbleType::Color ? sizes.color : sizes.perKind;
    // Kind and cell size are captured by value, because the loop's variables are gone once this
    // function returns.
    pools.CreatePool(std::string(BubbleTypeName(type)), size,
                     [type, cellSize](eng::Node& root) { BuildBubble(type, cellSize, root); });
  }
  pools.CreatePool("AvatarBall", sizes.falling,
                   [cellSize](eng::Node& root) { BuildFallingCopy(cellSize, root); });
  pools.CreatePool(BaseBubble::kDefaultExplosion, sizes.effects, BuildPopEffect);
  CreateBulletLookPools(cellSize);
  CreateObstacleLookPools();
}
