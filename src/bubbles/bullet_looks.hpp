#pragma once
// How the special balls' effects look in the game scene: the pooled effects each one leaves (the
// fire of a bomb's bubbles, the rainbow's sparkles, the blast wave, the hammer's swing, the
// lightning bolt along a row, the spinner's cuts), and the presenter that shows them from the
// BallEffect events, in the board's space. Everything here is looks; nothing decides.
#include "engine/core/component.hpp"
#include "engine/pool/poolable.hpp"
#include "engine/routine/routine.hpp"
#include "rules/event_stream.hpp"
#include "rules/game_event.hpp"

// The pop effects of the bubbles a bomb or a rainbow ball destroys.
inline constexpr const char* kFireballExplosion = "ExplosionFireballFire";
inline constexpr const char* kRainbowExplosion = "effect_rainbow";
// The effects a BallEffect shows.
inline constexpr const char* kBlastWave = "BlastWave";
inline constexpr const char* kHammerSwing = "effect_hammer";
inline constexpr const char* kLightningBolt = "LightningEffect";
inline constexpr const char* kRainbowBurst = "RainbowBurst";
inline constexpr const char* kSpinnerCut = "SpinnerCut";

// Makes the pools on the current engine; `cellSize` sizes the looks.
void CreateBulletLookPools(float cellSize);

// One of the looks above, played each time it is taken from its pool and returned when done.
class BulletLook : public eng::Component, public eng::Poolable {
 public:
  enum class Kind { Blast, Hammer, Lightning, Rainbow };
  Kind kind = Kind::Blast;
  float size = 64.0f;  // the blast's reach, the bolt's width

  void OnSpawn() override;

 private:
  eng::Routine PlayWherePlaced();
  void Play();
};

class BallEffectPresenter : public eng::Component {
 public:
  void Listen(EventStream& stream);
  void Present(const GameEvent& event);

 private:
  EventStream::Subscription m_subscription;
};
