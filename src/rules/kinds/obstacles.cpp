#include "rules/kinds/obstacles.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "rules/bubble_kinds.hpp"
#include "rules/kinds/kind_behaviour.hpp"

namespace {
bool IsShootable(BubbleType type) { return static_cast<int>(type) >= static_cast<int>(BubbleType::Color); }

events::Reacted Reaction(KindContext& context, const BoardBubble& self, ::Reaction what, int stage,
                         float time, BoardPoint from = {}) {
  const BoardPoint at = context.PointOf(self.GetMatrixPos());
  return {self.GetMatrixPos(), self.GetDataType(), self.GetColor(), what, stage, at, from, time};
}

// Ice and brick: a shot ball that comes to rest beside it is used up and cracks it; the second
// crack breaks it. The ice remembers who cracked it, so one ball cracks it once; the brick
// cracks only for a ball the cannon shoots.
class Cracking : public KindBehaviour {
 public:
  Cracking(SoundCue sound, bool remembersHitters) : m_sound(sound), m_remembersHitters(remembersHitters) {}

  bool OnHit(KindContext& context, BoardBubble& self, const ShotBall& ball) override {
    if (m_remembersHitters) {
      if (std::find(m_hitters.begin(), m_hitters.end(), ball.serial) != m_hitters.end()) return false;
      m_hitters.push_back(ball.serial);
    } else if (!IsShootable(ball.bubble.GetDataType())) {
      return false;
    }
    ++m_hits;
    const float time = context.HitTime();
    context.Publish(Reaction(context, self, ::Reaction::Cracked, m_hits, time));
    context.Publish(events::Sound{m_sound, m_hits - 1});
    context.UseBall(ball, time, true);
    if (m_hits >= ObstacleLimits::kCrackHits) context.Destroy(self, time);
    return true;
  }

 private:
  SoundCue m_sound;
  bool m_remembersHitters;
  int m_hits = 0;
  std::vector<int> m_hitters;
};

// Iron: it claims a colour (or rainbow) ball that comes to rest beside it, swallows it, and goes
// after its third.
class Iron : public KindBehaviour {
 public:
  bool OnHit(KindContext& context, BoardBubble& self, const ShotBall& ball) override {
    const BubbleType type = ball.bubble.GetDataType();
    if ((type != BubbleType::Color && type != BubbleType::Rainbow) || context.IsHanging(ball.bubble) ||
        m_swallowed >= ObstacleLimits::kSwallows)
      return false;
    ++m_swallowed;
    const float time = context.HitTime();
    const BoardPoint from = context.PointOf(ball.bubble.GetMatrixPos());
    context.Publish(Reaction(context, self, ::Reaction::Swallowed, m_swallowed, time, from));
    context.Publish(events::Sound{SoundCue::Metal});
    const float gone = time + ObstacleTiming::kSwallow;
    context.UseBall(ball, gone, false);
    context.PlainReset();
    if (m_swallowed >= ObstacleLimits::kSwallows) {
      const float vanish = gone + ObstacleTiming::kIronVanishDelay;
      context.Destroy(self, vanish);
      context.Publish(events::Sound{SoundCue::MetalVanish});
      context.HoldTurn(vanish + ObstacleTiming::kFade);
    } else {
      context.HoldTurn(gone);
    }
    return true;
  }

 private:
  int m_swallowed = 0;
};

// Colour ice: a colour bubble in a shell; its first popped cluster breaks the shell only.
class ColorIce : public KindBehaviour {
 public:
  bool OnClusterPop(KindContext& context, BoardBubble& self, float time) override {
    if (--m_shells <= 0) return false;
    context.Publish(
        Reaction(context, self, ::Reaction::ShellBroken, ObstacleLimits::kIceShells - m_shells, time));
    context.Publish(events::Sound{SoundCue::IceCrack, 0});
    return true;
  }

 private:
  int m_shells = ObstacleLimits::kIceShells;
};

// Magic brick: a colour bubble whose colour, drawn from those on stage, hides under a brick. A
// colour ball resting beside it shows it, and it is a plain colour bubble from then on; in a
// popped cluster it shows its colour a moment before it bursts.
class MagicBrick : public KindBehaviour {
 public:
  void OnPlaced(KindContext& context, BoardBubble& self) override { self.SetColor(context.ColorOnStage()); }

  bool OnHit(KindContext& context, BoardBubble& self, const ShotBall& ball) override {
    if (ball.bubble.GetDataType() != BubbleType::Color || context.IsHanging(ball.bubble)) return false;
    Reveal(context, self, context.HitTime());
    self.SetType(BubbleType::Color);
    // The ball carries on as it would: its cluster already counts the brick's colour.
    return false;
  }

  bool OnClusterPop(KindContext& context, BoardBubble& self, float time) override {
    if (self.GetDataType() != BubbleType::MagicBrick) return false;
    const float shown = time + ObstacleTiming::kMagicShow;
    Reveal(context, self, shown);
    const float bursts = shown + ObstacleTiming::kMagicHold;
    context.Destroy(self, bursts);
    context.HoldTurn(bursts + ObstacleTiming::kFade);
    return true;
  }

 private:
  static void Reveal(KindContext& context, const BoardBubble& self, float time) {
    context.Publish(Reaction(context, self, ::Reaction::Revealed, 1, time));
    context.Publish(events::Sound{SoundCue::MagicBrick});
  }
};

// Fragile: an empty shell that bursts as a ball flies through it; the ball flies on.
class Fragile : public KindBehaviour {
 public:
  void OnFlyThrough(KindContext& context, BoardBubble& self, const ShotBall& /*ball*/, float time) override {
    context.Destroy(self, time);
    context.Publish(events::Sound{SoundCue::FragileBurst});
  }
};
}  // namespace

std::unique_ptr<KindBehaviour> MakeIceBehaviour() {
  return std::make_unique<Cracking>(SoundCue::IceCrack, true);
}
std::unique_ptr<KindBehaviour> MakeBrickBehaviour() {
  return std::make_unique<Cracking>(SoundCue::BrickCrack, false);
}
std::unique_ptr<KindBehaviour> MakeIronBehaviour() { return std::make_unique<Iron>(); }
std::unique_ptr<KindBehaviour> MakeColorIceBehaviour() { return std::make_unique<ColorIce>(); }
std::unique_ptr<KindBehaviour> MakeMagicBrickBehaviour() { return std::make_unique<MagicBrick>(); }
std::unique_ptr<KindBehaviour> MakeFragileBehaviour() { return std::make_unique<Fragile>(); }
