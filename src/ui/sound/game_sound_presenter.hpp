#pragma once
// Plays the game scene's sounds from the rules' event stream: the sounds the rules ask for by
// cue, a soft tap when a ball comes to rest and the combo's rising fill. (The end screens play
// their own jingles and voices as they open.) Lists play a variant drawn from the looks stream,
// eng::Random::Shared(), so a sound never changes what a seed replays. The scene adds it and
// tells it which stream to hear; it stops hearing when it goes away with the scene.
#include <string>

#include "engine/core/component.hpp"
#include "rules/event_stream.hpp"
#include "rules/game_event.hpp"

namespace eng {
class Random;
}

class GameSoundPresenter : public eng::Component {
 public:
  void Listen(EventStream& stream);

  // The clip a cue plays, a list's variant drawn from `random`.
  static std::string ClipFor(SoundCue cue, eng::Random& random, int variant = -1);
  void Present(const GameEvent& event);

 private:
  EventStream::Subscription m_subscription;
};
