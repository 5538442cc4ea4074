/*
 * Builds, places and plays the effects of the special balls. BallEffectPresenter receives the game
 * events, picks a pool and a size for the ball's type, and sets position and size on the node it
 * takes. BulletLook waits for the end of the frame before it plays, so it reads the values set
 * after the spawn, then returns itself to the pool by a timer. Plain particle bursts carry a
 * PooledEffect instead. Child pictures are found by name, so the names in BuildLook and Play have
 * to match.
 */
#include "bubbles/bullet_looks.hpp"

#include <string>

#include "bubbles/bubble_controller.hpp"
#include "bubbles/pooled_effect.hpp"
#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"

namespace {
// Above the bubbles and their pop sparks.
constexpr int kLookLayer = 3;
constexpr int kPoolSize = 8;
// Fire and sparkles are shown per destroyed bubble rather than per ball, so many more can be out
// at once than of the other looks.
constexpr int kBurstPoolSize = 40;
// The pictures the looks are drawn with are this many units across at scale 1.
constexpr float kRingSize = 128.0f;
// The hammer's head meets the bubble a moment before the bubbles drop.
constexpr float kHammerBlow = 0.66f;

// The name is the key by which Picture finds this child again when the look plays.
eng::SpriteRenderer* AddPicture(eng::Node& parent, const char* name, const char* texture, eng::Vec2 size) {
  eng::Node* node = parent.CreateChild(name);
  auto* sprite = node->AddComponent<eng::SpriteRenderer>();
  sprite->SetTexture(texture);
  sprite->SetSize(size);
  sprite->SetSortingLayer(kLookLayer);
  return sprite;
}

// A burst of particles: what they look like, how many, how fast, how big, how long they live.
struct Burst {
  const char* texture;
  eng::Color color;
  int count;
  float speed[2];
  float size[2];
  float life[2];
  bool shrink = true;
};

void AddBurst(eng::Node& root, const Burst& look) {
  auto* burst = root.AddComponent<eng::ParticleBurst>();
  burst->SetSortingLayer(kLookLayer);
  eng::ParticleSettings& s = burst->Settings();
  s.texture = look.texture;
  s.startColor = look.color;
  s.count = look.count;
  s.speedMin = look.speed[0];
  s.speedMax = look.speed[1];
  s.sizeMin = look.size[0];
  s.sizeMax = look.size[1];
  s.lifetimeMin = look.life[0];
  s.lifetimeMax = look.life[1];
  s.shrink = look.shrink;
}

// A pooled burst that returns itself a little after its longest-lived particle.
auto BurstEffect(Burst look) {
  // The lambda outlives this call, so it keeps its own copy of the look.
  return [look](eng::Node& root) {
    AddBurst(root, look);
    // For kFire the longest life is 0.6 s, so the object goes back after 0.7 s.
    root.AddComponent<PooledEffect>()->lifetime = look.life[1] + 0.1f;
  };
}

const Burst kFire{"fx/spark", {1.0f, 0.55f, 0.15f, 1.0f}, 16, {150.0f, 380.0f}, {14.0f, 30.0f}, {0.3f, 0.6f}};
// The popping bubble tints these with its own colour.
const Burst kSparkles{"fx/star", eng::Color::White(), 12, {120.0f, 300.0f}, {16.0f, 28.0f}, {0.35f, 0.7f}};
const Burst kCuts{"fx/blade", {0.75f, 0.95f, 1.0f, 1.0f}, 6, {90.0f, 200.0f}, {18.0f, 34.0f}, {0.2f, 0.4f}};
// Smoke is larger, slower and longer-lived than the other bursts, and its particles keep their
// size instead of shrinking.
const Burst kSmoke{"fx/smoke", {0.45f, 0.4f, 0.38f, 0.8f}, 10, {40.0f, 140.0f}, {40.0f, 80.0f}, {0.5f, 0.9f},
                   false};

// Runs when a pooled object is built, not when it is played. Only what stays the same between uses
// belongs here; scale, alpha, colour and rotation change during a play, so Play sets the ones it
// animates at each start.
void BuildLook(eng::Node& root, BulletLook::Kind kind, float cellSize) {
  auto* look = root.AddComponent<BulletLook>();
  look->kind = kind;
  switch (kind) {
    case BulletLook::Kind::Blast: {
      AddPicture(root, "Glow", "fx/glow", {kRingSize, kRingSize});
      AddPicture(root, "Ring", "fx/ring", {kRingSize, kRingSize});
      AddBurst(root, kSmoke);
      break;
    }
    case BulletLook::Kind::Hammer: {
      eng::SpriteRenderer* hammer =
          AddPicture(root, "Hammer", "ball/Hammer", {cellSize * 1.9f, cellSize * 1.9f});
      // It swings about its handle's end, below and to the right of the head.
      hammer->SetPivot({0.8f, 0.2f});
      AddPicture(root, "Ring", "fx/ring", {kRingSize, kRingSize});
      break;
    }
    // These pictures are sized in cells here and are not scaled by Play. With a cell of 64 the
    // bolt is 736 wide and 102.4 high.
    case BulletLook::Kind::Lightning:
      AddPicture(root, "Glow", "fx/glow", {cellSize * 12.0f, cellSize * 2.2f});
      AddPicture(root, "Bolt", "fx/lightning", {cellSize * 11.5f, cellSize * 1.6f});
      break;
    case BulletLook::Kind::Rainbow:
      AddPicture(root, "Ring", "fx/ring", {kRingSize, kRingSize});
      AddPicture(root, "Glow", "fx/glow", {kRingSize, kRingSize});
      break;
  }
}

// The starting alpha is applied at once, even when a delay holds back the tween itself. The sprite
// is captured by reference, so it has to outlive the tween.
void Fade(eng::SpriteRenderer& sprite, float from, float to, float seconds, float delay = 0.0f) {
  sprite.SetAlpha(from);
  eng::TweenTo<float>(
      &sprite, [&sprite] { return sprite.Alpha(); }, [&sprite](float a) { sprite.SetAlpha(a); }, to, seconds)
      .SetDelay(delay)
      .SetEase(eng::Ease::Linear);
}

// Gives null when the child or its sprite is missing; Swell and Tint accept that and do nothing.
eng::SpriteRenderer* Picture(eng::Node& root, const char* name) {
  eng::Node* child = root.Find(name);
  return child ? child->GetComponent<eng::SpriteRenderer>() : nullptr;
}

// Grows a picture from `from` to `to` (scales) while it fades out.
void Swell(eng::SpriteRenderer* sprite, float from, float to, float seconds) {
  if (!sprite) return;
  eng::Node& node = sprite->GetNode();
  node.SetLocalScale(from);
  eng::ScaleTo(node, to, seconds).SetEase(eng::Ease::OutQuad);
  Fade(*sprite, 1.0f, 0.0f, seconds);
}

void Tint(eng::SpriteRenderer* sprite, eng::Color color) {
  if (sprite) sprite->SetColor(color);
}

}  // namespace

void CreateBulletLookPools(float cellSize) {
  eng::PoolSystem& pools = eng::Pools();
  pools.CreatePool(kFireballExplosion, kBurstPoolSize, BurstEffect(kFire));
  pools.CreatePool(kRainbowExplosion, kBurstPoolSize, BurstEffect(kSparkles));
  pools.CreatePool(kSpinnerCut, kPoolSize, BurstEffect(kCuts));
  // A function that returns a builder: each call fixes one kind, and the returned lambda copies
  // kind and cell size because the pool uses it after this function has ended.
  const auto look = [cellSize](BulletLook::Kind kind) {
    return [kind, cellSize](eng::Node& root) { BuildLook(root, kind, cellSize); };
  };
  pools.CreatePool(kBlastWave, kPoolSize, look(BulletLook::Kind::Blast));
  pools.CreatePool(kHammerSwing, kPoolSize, look(BulletLook::Kind::Hammer));
  pools.CreatePool(kLightningBolt, kPoolSize, look(BulletLook::Kind::Lightning));
  pools.CreatePool(kRainbowBurst, kPoolSize, look(BulletLook::Kind::Rainbow));
}

// Runs anew for each use from the pool, so each use starts its own routine.
void BulletLook::OnSpawn() { eng::StartRoutine(*this, PlayWherePlaced()); }

eng::Routine BulletLook::PlayWherePlaced() {
  // Whoever took the look places and sizes it after taking it; it plays at the end of the step.
  co_await eng::EndOfFrame();
  Play();
}

// Each case sets `seconds` to at least the length of its longest animation, because the object is
// recycled when that time is up. Lengthening an animation means raising `seconds` too.
void BulletLook::Play() {
  eng::Node& root = GetNode();
  float seconds = 0.5f;
  switch (kind) {
    case Kind::Blast: {
      // A flash, a shock ring as wide as the blast, and smoke left hanging.
      const float reach = size / kRingSize;
      Tint(Picture(root, "Glow"), eng::Color{1.0f, 0.6f, 0.2f, 1.0f});
      Tint(Picture(root, "Ring"), eng::Color{1.0f, 0.85f, 0.45f, 1.0f});
      Swell(Picture(root, "Glow"), 0.3f * reach, 1.1f * reach, 0.3f);
      Swell(Picture(root, "Ring"), 0.2f * reach, reach, 0.45f);
      if (auto* smoke = root.GetComponent<eng::ParticleBurst>()) {
        // Particles left from an earlier use are dropped before the new puff starts.
        smoke->Clear();
        smoke->Play();
      }
      // Equal to the longest life of a smoke particle; the glow is gone after 0.3 s and the ring
      // after 0.45 s.
      seconds = 0.9f;
      break;
    }
    case Kind::Hammer: {
      // Raised high, it comes down on the bubble just as the swing ends, and a ring spreads.
      if (eng::SpriteRenderer* hammer = Picture(root, "Hammer")) {
        eng::Node& node = hammer->GetNode();
        // The node sits at the pivot, the end of the handle, so this offset to the right and
        // slightly up brings the head over the bubble when the swing ends.
        node.SetLocalPosition({size * 0.55f, size * 0.15f});
        node.SetLocalRotation(-75.0f);
        node.SetLocalScale(1.0f);
        Fade(*hammer, 1.0f, 1.0f, 0.0f);
        // The swing ends at 0.62 s, just before kHammerBlow at 0.66 s, when the punch and the ring
        // begin.
        eng::LocalRotateTo(node, 15.0f, 0.62f).SetEase(eng::Ease::InBack);
        eng::PunchScale(node, {0.15f, 0.15f}, 0.25f).SetDelay(kHammerBlow);
        // The fade starts at 0.8 s and is over at 1.1 s, inside the 1.15 s before the recycle.
        Fade(*hammer, 1.0f, 0.0f, 0.3f, 0.8f);
      }
      // The ring waits, unseen, for the blow.
      if (eng::SpriteRenderer* ring = Picture(root, "Ring")) ring->SetAlpha(0.0f);
      // Swell shows its picture at full alpha as soon as it is called, so the whole call is put
      // off until the blow. The ring then spreads from 0.66 s to 1.01 s.
      eng::Invoke(*this, "Blow", kHammerBlow, [&root] { Swell(Picture(root, "Ring"), 0.3f, 2.2f, 0.35f); });
      seconds = 1.15f;
      break;
    }
    case Kind::Lightning: {
      // The bolt flickers along the row and dies away.
      if (eng::SpriteRenderer* bolt = Picture(root, "Bolt")) {
        bolt->GetNode().SetLocalScale({1.0f, 1.0f});
        Fade(*bolt, 1.0f, 0.35f, 0.06f);
        eng::TweenTo<float>(
            bolt, [bolt] { return bolt->Alpha(); }, [bolt](float a) { bolt->SetAlpha(a); }, 1.0f, 0.06f)
            .SetLoops(4, eng::LoopType::Yoyo)
            .SetDelay(0.06f);
        // The final fade runs from 0.35 s to 0.6 s, and the look is recycled at 0.65 s.
        Fade(*bolt, 1.0f, 0.0f, 0.25f, 0.35f);
      }
      if (eng::SpriteRenderer* glow = Picture(root, "Glow")) {
        // The colour carries an alpha of 1, so it must be set before Fade, which then lowers the
        // alpha to its starting 0.9.
        glow->SetColor(eng::Color{0.6f, 0.8f, 1.0f, 1.0f});
        Fade(*glow, 0.9f, 0.0f, 0.55f);
      }
      seconds = 0.65f;
      break;
    }
    case Kind::Rainbow: {
      if (eng::SpriteRenderer* ring = Picture(root, "Ring")) {
        ring->SetColor(eng::Color{1.0f, 0.35f, 0.35f, 1.0f});
        eng::TweenTo<eng::Color>(
            ring, [ring] { return ring->GetColor(); }, [ring](eng::Color c) { ring->SetColor(c); },
            eng::Color{0.35f, 0.55f, 1.0f, 1.0f}, 0.5f)
            .SetEase(eng::Ease::Linear);
      }
      Swell(Picture(root, "Ring"), 0.3f, 3.0f, 0.5f);
      // The rainbow's scales are fixed and do not use `size`: the ring ends 128 * 3 = 384 units
      // across, the glow 256.
      Swell(Picture(root, "Glow"), 0.5f, 2.0f, 0.4f);
      seconds = 0.6f;
      break;
    }
  }
  // The named timer starts only now, after the wait for the end of the frame, so `seconds` counts
  // from the start of the animations.
  eng::Invoke(*this, "Recycle", seconds, [this] { eng::Recycle(GetNode()); });
}

void BallEffectPresenter::Listen(EventStream& stream) {
  // The callback captures this presenter, so the subscription is kept beside it in a member.
  m_subscription = stream.Subscribe([this](const GameEvent& event) { Present(event); });
}

void BallEffectPresenter::Present(const GameEvent& event) {
  const auto* effect = std::get_if<events::BallEffect>(&event);
  BubbleController* board = BubbleController::Instance();
  // The stream carries other kinds of events too; those are ignored, as is an effect that arrives
  // with no board or no field to show it in.
  if (!effect || !board || !board->spawnField) return;
  const float cell = board->cellSize;
  const char* look = nullptr;
  eng::Vec2 at{effect->at.x, effect->at.y};
  float size = cell;
  switch (effect->type) {
    case BubbleType::Bomb:
    case BubbleType::Bomb3:
      look = kBlastWave;
      // The blast's full width, not its radius: with a cell of 64 it is 204.8 here and 332.8 for
      // dynamite.
      size = cell * 3.2f;
      break;
    case BubbleType::Dynamite:
      look = kBlastWave;
      size = cell * 5.2f;
      break;
    case BubbleType::Hammer:
      look = kHammerSwing;
      break;
    case BubbleType::Rainbow:
      look = kRainbowBurst;
      break;
    case BubbleType::Shuriken:
      look = kSpinnerCut;
      break;
    case BubbleType::LightBullet:
      look = kLightningBolt;
      // The bolt is a picture of the whole row, so it is centred on the field and only the height
      // of the hit counts.
      at.x = 0.0f;
      break;
    default:
      return;
  }
  eng::Node* node = board->SpawnPooled(look, board->spawnField);
  if (!node) return;
  node->SetLocalPosition(at);
  // The spinner's cut is a plain burst without a BulletLook, so it has no size to take.
  if (auto* spawned = node->GetComponent<BulletLook>()) spawned->size = size;
}
