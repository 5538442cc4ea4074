/*
 * Turns the events of a shot into what the player sees on the obstacle bubbles. Present receives
 * each event through the subscription made by Listen and picks a handler by the event's type; the
 * handlers repaint the bubble in the cell and call Burst for particles from the pools, which
 * CreateObstacleLookPools has to make first. The colour of the last Landed event is kept for a
 * swallow that follows it. A swallow runs on as a routine and counts itself on the board until it
 * ends, while ObstacleLook undoes these changes when a bubble is reused.
 */
#include "bubbles/obstacle_looks.hpp"

#include <algorithm>
#include <string>

#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_color_helper.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/bubble_normal_color.hpp"
#include "bubbles/bubble_pools.hpp"
#include "bubbles/pooled_effect.hpp"
#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"
#include "rules/kinds/obstacles.hpp"

namespace {
using T = ObstacleTiming;
// Above the bubbles, with the pop sparks.
constexpr int kLookLayer = 2;
constexpr int kBurstPoolSize = 24;
// The swallowed ball as it goes: its slide starts, greys, shrinks and fades at these moments.
constexpr float kSlideAfter = 0.1f;
// The slide covers 0.1 to 0.4 s; grey, shrink and fade start at different moments but all end at
// 0.6 s (0.3 + 0.3, 0.4 + 0.2, 0.5 + 0.1).
constexpr float kSlide = 0.3f;
constexpr float kGreyAfter = 0.3f;
constexpr float kGrey = 0.3f;
constexpr float kShrinkAfter = 0.4f;
constexpr float kShrink = 0.2f;
constexpr float kFadeAfter = 0.5f;
constexpr float kFade = 0.1f;
// The iron shows its glint in place of its picture until then.
constexpr float kIronShowsAgain = 0.88f;

BubbleController* Board() { return BubbleController::Instance(); }

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

// Speed, size and life are the upper ends of their ranges: the ice burst's 260, 26 and 0.55 give
// speeds of 104 to 260, sizes of 13 to 26 and lives of 0.275 to 0.55 s.
void BuildBurst(eng::Node& root, const char* texture, int count, float speed, float size, float life) {
  auto* burst = root.AddComponent<eng::ParticleBurst>();
  burst->SetSortingLayer(kLookLayer);
  eng::ParticleSettings& s = burst->Settings();
  s.texture = texture;
  s.count = count;
  s.speedMin = 0.4f * speed;
  s.speedMax = speed;
  s.sizeMin = 0.5f * size;
  s.sizeMax = size;
  s.lifetimeMin = 0.5f * life;
  s.lifetimeMax = life;
  s.shrink = true;
  // The sparks start only at the end of the frame in which the effect is taken, so the extra 0.1 s
  // keeps the recycling from cutting off the longest-lived ones.
  root.AddComponent<PooledEffect>()->lifetime = life + 0.1f;
}

// Reads the sprite's colour anew at each step and replaces only its alpha, so a tint that changes
// meanwhile is kept.
void FadeSprite(eng::SpriteRenderer& sprite, float alpha, float duration, float delay = 0.0f) {
  eng::TweenTo<float>(
      &sprite, [&sprite] { return sprite.Alpha(); },
      [&sprite](float a) { sprite.SetColor(sprite.GetColor().WithAlpha(a)); }, alpha, duration)
      .SetDelay(delay);
}
}  // namespace

// Zero or fewer cracks give the plain picture, one gives its /crack1, and a count above kCrackHits
// stays on the last crack picture instead of naming one beyond it.
std::string CrackedPicture(BubbleType type, int cracks) {
  const std::string base = "bubble/" + std::string(BubbleTypeName(type));
  const int shown = std::clamp(cracks, 0, ObstacleLimits::kCrackHits);
  return shown == 0 ? base : base + "/crack" + std::to_string(shown);
}

void CreateObstacleLookPools() {
  eng::PoolSystem& pools = eng::Pools();
  pools.CreatePool(kIceBurst, kBurstPoolSize,
                   [](eng::Node& root) { BuildBurst(root, "fx/ice_shard", 9, 260.0f, 26.0f, 0.55f); });
  pools.CreatePool(kBrickBurst, kBurstPoolSize,
                   [](eng::Node& root) { BuildBurst(root, "fx/brick_chip", 8, 230.0f, 24.0f, 0.6f); });
  pools.CreatePool(kFragileBurst, kBurstPoolSize,
                   [](eng::Node& root) { BuildBurst(root, "fx/soap_drop", 10, 200.0f, 20.0f, 0.45f); });
  pools.CreatePool(kMetalBurst, kBurstPoolSize,
                   [](eng::Node& root) { BuildBurst(root, "fx/glint", 3, 40.0f, 70.0f, 0.8f); });
  pools.CreatePool(kMagicBrickBurst, kBurstPoolSize,
                   [](eng::Node& root) { BuildBurst(root, "fx/star", 12, 220.0f, 24.0f, 0.6f); });
}

// Kinds that end in the default case get no look at all, among them BubbleType::Bubble, for which
// Present only plays a burst.
void AddObstacleLook(BubbleType type, eng::Node& root, float cellSize) {
  switch (type) {
    case BubbleType::ColorIce: {
      eng::Node* shell = root.CreateChild(kIceShell);
      auto* sprite = shell->AddComponent<eng::SpriteRenderer>();
      sprite->SetTexture(kIceShellPicture);
      sprite->SetSize({cellSize, cellSize});
      sprite->SetSortingLayer(1);
      break;
    }
    case BubbleType::Ice:
    case BubbleType::Brick:
    case BubbleType::MagicBrick:
    case BubbleType::Iron:
      break;
    default:
      return;
  }
  root.AddComponent<ObstacleLook>()->type = type;
}

void ObstacleLook::OnSpawn() {
  eng::Node& root = GetNode();
  if (eng::Node* shell = root.Find(kIceShell)) shell->SetActive(true);
  if (type == BubbleType::ColorIce) return;
  // The colour ice takes its colour's picture as it is placed; the others their own.
  if (eng::Node* avatar = root.Find("Avatar")) {
    if (auto* sprite = avatar->GetComponent<eng::SpriteRenderer>()) {
      sprite->SetTexture(DefaultBubblePicture(type));
      // White also restores full alpha, which an iron returned to the pool in the middle of a
      // swallow would still lack.
      sprite->SetColor(eng::Color::White());
    }
  }
}

void ObstaclePresenter::Listen(EventStream& stream) {
  m_subscription = stream.Subscribe([this](const GameEvent& event) { Present(event); });
}

void ObstaclePresenter::Present(const GameEvent& event) {
  // The handlers use Board() without a null check of their own and rely on this one. With no board
  // or matrix the event is dropped, a Landed colour included.
  if (!Board() || !Board()->HasMatrix()) return;
  // Overloaded joins the lambdas into one callable. For the events named here the exact handler
  // wins over the generic lambda at the end, which ignores all other kinds.
  std::visit(Overloaded{
                 [this](const events::Landed& e) { m_landedColor = e.color; },
                 [this](const events::Reacted& e) {
                   switch (e.what) {
                     case Reaction::Cracked:
                       Cracked(e);
                       break;
                     case Reaction::ShellBroken:
                       ShellBroken(e);
                       break;
                     case Reaction::Revealed:
                       Revealed(e);
                       break;
                     case Reaction::Swallowed:
                       Swallowed(e);
                       break;
                     case Reaction::BallUsed:
                       break;
                   }
                 },
                 [this](const events::Popped& e) {
                   switch (e.type) {
                     case BubbleType::Ice:
                     case BubbleType::ColorIce:
                       Burst(kIceBurst, e.at, eng::Color::White());
                       break;
                     case BubbleType::Brick:
                       Burst(kBrickBurst, e.at, eng::Color::White());
                       break;
                     case BubbleType::Bubble:
                       Burst(kFragileBurst, e.at, eng::Color::White());
                       break;
                     case BubbleType::Iron:
                       Burst(kMetalBurst, e.at, eng::Color::White());
                       break;
                     case BubbleType::MagicBrick:
                       Burst(kMagicBrickBurst, e.at, BubbleNormalColor::TintFor(e.color));
                       break;
                     default:
                       break;
                   }
                 },
                 [](const auto&) {},
             },
             event);
}

// PooledEffect sets the tint back to white on being taken and plays at the end of the frame, so
// the position and tint must be set after SpawnPooled and in the same frame.
void ObstaclePresenter::Burst(const char* effect, BoardPoint at, eng::Color tint) {
  BubbleController* board = Board();
  if (!board->spawnField) return;
  eng::Node* node = board->SpawnPooled(effect, board->spawnField);
  if (!node) return;
  node->SetLocalPosition({at.x, at.y});
  if (auto* burst = node->GetComponent<eng::ParticleBurst>()) burst->Settings().startColor = tint;
}

void ObstaclePresenter::Cracked(const events::Reacted& e) {
  BaseBubble* bubble = Board()->BubbleAt(e.cell);
  Burst(e.type == BubbleType::Brick ? kBrickBurst : kIceBurst, e.at, eng::Color::White());
  // The burst needs only the event's position, but the crack picture needs the right bubble: by
  // now the cell may be empty or hold another kind, which must keep its own picture.
  if (!bubble || bubble->GetDataType() != e.type || !bubble->Avatar) return;
  bubble->Avatar->SetTexture(CrackedPicture(e.type, e.stage));
  if (eng::Node* avatar = bubble->AvatarNode()) eng::PunchScale(*avatar, {0.18f, 0.18f}, 0.25f, 6, 0.6f);
}

void ObstaclePresenter::ShellBroken(const events::Reacted& e) {
  Burst(kIceBurst, e.at, eng::Color::White());
  BaseBubble* bubble = Board()->BubbleAt(e.cell);
  if (!bubble) return;
  // Hidden, not destroyed: the pooled object keeps its shell, and OnSpawn shows it again.
  if (eng::Node* shell = bubble->GetNode().Find(kIceShell)) shell->SetActive(false);
}

void ObstaclePresenter::Revealed(const events::Reacted& e) {
  Burst(kMagicBrickBurst, e.at, BubbleNormalColor::TintFor(e.color));
  BaseBubble* bubble = Board()->BubbleAt(e.cell);
  if (!bubble || bubble->GetDataType() != BubbleType::MagicBrick) return;
  // It is a colour bubble of the colour the rules hid in it from now on.
  bubble->SetColor(e.color);
  bubble->SetType(BubbleType::Color);
  if (eng::Node* avatar = bubble->AvatarNode()) eng::PunchScale(*avatar, {0.25f, 0.25f}, 0.3f, 6, 0.6f);
}

void ObstaclePresenter::Swallowed(const events::Reacted& e) {
  BubbleController* board = Board();
  BaseBubble* iron = board->BubbleAt(e.cell);
  // Leaves before Hold, so a swallow that cannot be shown does not touch the counters.
  if (!board->spawnField || !iron) return;
  // A copy of the ball slides into the iron from where it came to rest.
  eng::Node* ball = board->spawnField->CreateChild("SwallowedBall");
  ball->SetLocalPosition({e.from.x, e.from.y});
  auto* sprite = ball->AddComponent<eng::SpriteRenderer>();
  if (const BubbleColorHelper* colors = BubbleColorHelper::Instance())
    sprite->SetTexture(colors->GetBubbleColorSprite(m_landedColor));
  const float cell = board->Geometry().CellSize;
  sprite->SetSize({cell, cell});
  sprite->SetSortingLayer(kLookLayer);
  Burst(kMetalBurst, e.at, eng::Color::White());
  Hold();
  eng::StartRoutine(*this, CoSwallow(ball->GetHandle(), iron->GetNode().GetHandle()));
}

// No raw pointer is carried across a wait: either node may be destroyed meanwhile, so the handles
// are asked again after each one.
eng::Routine ObstaclePresenter::CoSwallow(eng::Handle<eng::Node> ballHandle,
                                          eng::Handle<eng::Node> ironHandle) {
  eng::Node* ball = ballHandle.Get();
  eng::Node* iron = ironHandle.Get();
  auto* sprite = ball ? ball->GetComponent<eng::SpriteRenderer>() : nullptr;
  auto* ironAvatar = iron ? iron->Find("Avatar") : nullptr;
  auto* ironSprite = ironAvatar ? ironAvatar->GetComponent<eng::SpriteRenderer>() : nullptr;
  if (ball && sprite && iron) {
    eng::LocalMoveTo(*ball, iron->LocalPosition(), kSlide).SetDelay(kSlideAfter).SetEase(eng::Ease::InQuad);
    eng::TweenTo<eng::Color>(
        sprite, [sprite] { return sprite->GetColor(); }, [sprite](eng::Color c) { sprite->SetColor(c); },
        eng::Color{0.55f, 0.55f, 0.58f, 1.0f}, kGrey)
        .SetDelay(kGreyAfter);
    eng::ScaleTo(*ball, 0.2f, kShrink).SetDelay(kShrinkAfter);
    FadeSprite(*sprite, 0.0f, kFade, kFadeAfter);
  }
  // The iron gives its place to the glint while it swallows.
  if (ironSprite) FadeSprite(*ironSprite, 0.35f, 0.01f);
  co_await eng::Wait(T::kSwallow);
  if (eng::Node* done = ballHandle.Get()) done->Destroy();
  // Counted from the end of the first wait, so the iron returns 0.88 s after the start, not 0.88 s
  // after the ball is gone.
  co_await eng::Wait(kIronShowsAgain - T::kSwallow);
  if (eng::Node* back = ironHandle.Get()) {
    if (eng::Node* avatar = back->Find("Avatar"))
      if (auto* s = avatar->GetComponent<eng::SpriteRenderer>()) FadeSprite(*s, 1.0f, 0.01f);
  }
  // Runs whether or not the nodes still exist, since a skipped call would leave the board's count
  // raised.
  Release();
}

void ObstaclePresenter::Hold() {
  ++m_running;
  if (BubbleController* board = Board()) ++board->_counter;
}

// The floor of zero covers a board counter that was reset during the swallow: 0 stays 0 instead of
// becoming -1.
void ObstaclePresenter::Release() {
  m_running = std::max(0, m_running - 1);
  if (BubbleController* board = Board()) board->_counter = std::max(0, board->_counter - 1);
}
