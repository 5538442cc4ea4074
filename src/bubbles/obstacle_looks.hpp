#pragma once
// How the obstacle bubbles look in the game scene as their reactions come due: ice and brick show
// their cracks and throw shards or chips, the colour ice's shell breaks away, the magic brick
// shows its colour, the iron swallows the ball with a glint, and each kind bursts its own way.
// Everything here is looks; the rules decided it all (rules/kinds/obstacles.hpp).
#include <string>

#include "board/bubble_types.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/pool/poolable.hpp"
#include "engine/routine/routine.hpp"
#include "rules/event_stream.hpp"
#include "rules/game_event.hpp"

namespace eng {
class Node;
}

// The pooled bursts, named as the kinds' pop effects are.
inline constexpr const char* kIceBurst = "effect_ice";
inline constexpr const char* kBrickBurst = "effect_brick";
inline constexpr const char* kFragileBurst = "effect_bubble_blank";
inline constexpr const char* kMetalBurst = "effect_metal";
inline constexpr const char* kMagicBrickBurst = "effect_magic_brick";
// The colour ice's shell, a child of its pooled object.
inline constexpr const char* kIceShell = "Shell";
inline constexpr const char* kIceShellPicture = "bubble/ColorIce/shell";

// The picture of an ice or brick bubble after `cracks` hits.
std::string CrackedPicture(BubbleType type, int cracks);

// Makes the bursts' pools on the current engine.
void CreateObstacleLookPools();
// What an obstacle kind's pooled object carries besides its avatar (the colour ice's shell, the
// look that puts a recycled bubble back to whole).
void AddObstacleLook(BubbleType type, eng::Node& root, float cellSize);

// Puts a pooled obstacle back as it was made each time it is taken: uncracked, shell on, brick
// showing.
class ObstacleLook : public eng::Component, public eng::Poolable {
 public:
  BubbleType type = BubbleType::Ice;
  void OnSpawn() override;
};

class ObstaclePresenter : public eng::Component {
 public:
  void Listen(EventStream& stream);
  void Present(const GameEvent& event);
  // Swallows still on screen.
  int Running() const { return m_running; }

 private:
  void Cracked(const events::Reacted& e);
  void ShellBroken(const events::Reacted& e);
  void Revealed(const events::Reacted& e);
  void Swallowed(const events::Reacted& e);
  void Burst(const char* effect, BoardPoint at, eng::Color tint);
  eng::Routine CoSwallow(eng::Handle<eng::Node> ball, eng::Handle<eng::Node> iron);
  void Hold();
  void Release();

  EventStream::Subscription m_subscription;
  BubbleColor m_landedColor = BubbleColor::None;
  int m_running = 0;
};
