/*
 * Turns game events into clip names and hands them to the shared sound controller. Listen
 * subscribes Present to a stream; Present picks a handler by the event's type, and sound cues go
 * through ClipFor, which maps a cue to a fixed name or to one variant of a list. Events without a
 * handler make no sound.
 */
#include "ui/sound/game_sound_presenter.hpp"

#include "engine/core/random.hpp"
#include "ui/sound/game_sfx_controller.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {
using G = GameSfxController;
using U = UISfxController;

// Merges several lambdas into one visitor. An exact event type wins over the generic lambda in
// Present, which takes whatever is left.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
}  // namespace

void GameSoundPresenter::Listen(EventStream& stream) {
  // The callback holds a bare `this`, so the subscription is kept in a member and ends with the
  // presenter.
  m_subscription = stream.Subscribe([this](const GameEvent& event) { Present(event); });
}

std::string GameSoundPresenter::ClipFor(SoundCue cue, eng::Random& random, int variant) {
  // A variant of 0 or more picks that clip, clamped by the list: variant 3 of a two-crack list
  // plays "[1]". A negative one, the default, draws at random. Pops and completed-ball sounds
  // bypass this and draw whatever the variant.
  const auto from = [&](const ClipList& list) { return variant >= 0 ? list[variant] : list.Pick(random); };
  switch (cue) {
    case SoundCue::BallShot:
      return std::string(G::SfxBallShot);
    case SoundCue::PowerupShot:
      return std::string(G::SfxPowerupShot);
    case SoundCue::BubbleBounce:
      return std::string(G::SfxBubbleBounce);
    case SoundCue::BallPop:
      return G::SfxBallPops.Pick(random);
    case SoundCue::TargetBall:
      return std::string(G::SfxTargetBall);
    case SoundCue::SwitchBubble:
      return std::string(G::SfxSwitchBubble);
    case SoundCue::PowerUpFill:
      return std::string(G::SfxPowerUpFill);
    case SoundCue::PowerUpFull:
      return std::string(G::SfxPowerUpFull);
    case SoundCue::CompleteBallShot:
      return G::SfxCompleteBallShots.Pick(random);
    case SoundCue::CompleteBallX:
      return G::SfxCompleteBallXs.Pick(random);
    case SoundCue::Bomb:
      return std::string(G::SfxBomb);
    case SoundCue::TriBomb:
      return std::string(G::SfxTriBomb);
    case SoundCue::Dynamite:
      return std::string(G::SfxDynamite);
    case SoundCue::Hammer:
      return std::string(G::SfxHammer);
    case SoundCue::Rainbow:
      return std::string(G::SfxRainbow);
    case SoundCue::Shuriken:
      return std::string(G::SfxShuriken);
    case SoundCue::LightningBall:
      return std::string(G::SfxLightning);
    case SoundCue::IceCrack:
      return from(G::SfxIceCracks);
    case SoundCue::BrickCrack:
      return from(G::SfxBrickCracks);
    case SoundCue::Metal:
      return std::string(G::SfxMetal);
    case SoundCue::MetalVanish:
      return std::string(G::SfxMetalVanish);
    case SoundCue::MagicBrick:
      return std::string(G::SfxMagicBrick);
    case SoundCue::FragileBurst:
      return from(G::SfxBubbles);
    case SoundCue::Explosion1:
      return std::string(G::SfxExplosion1);
    case SoundCue::Explosion2:
      return std::string(G::SfxExplosion2);
    case SoundCue::RainbowFlower:
      return std::string(G::SfxRainbowFlower);
  }
  // Reached only by a cue value without a case above; a new cue needs its own case or it gets an
  // empty name.
  return {};
}

void GameSoundPresenter::Present(const GameEvent& event) {
  eng::Random& looks = eng::Random::Shared();
  SoundController& sound = SoundController::Instance();
  std::visit(Overloaded{
                 [&](const events::Sound& e) { sound.PlaySingle(ClipFor(e.cue, looks, e.variant)); },
                 [&](const events::Landed&) { sound.PlaySingle(G::SfxBallPlaced); },
                 [&](const events::Combo&) { sound.PlaySingle(U::SfxComboFill); },
                 [](const auto&) {},
             },
             event);
}
