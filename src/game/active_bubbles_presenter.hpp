#pragma once
// Shows and plays what the active bubbles do, as the rules' events come due: a freed target
// pulses and its creature flies to the HUD's target counter, which counts it on arrival and
// pulses; the fire blade spins up the board; a lightning bubble shakes and strikes across its
// row; a bomb marks its hexagons, shakes and blows; a plus-three sparkles and the shot counter
// pulses; a rainbow flower blooms; a warp bubble fades into its new colour.
//
// While a reaction is on screen it holds the board's effects counter, so the cannon judges the
// turn (and the last target's win) only once everything has been seen. The scene adds it and
// tells it which stream to hear.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "rules/event_stream.hpp"
#include "rules/game_event.hpp"

namespace eng {
class Node;
}
class BubbleController;

class ActiveBubblesPresenter : public eng::Component {
 public:
  // The pictures of the reactions, from the art library.
  static constexpr const char* kCreature = "fx/bird";
  static constexpr const char* kBlade = "fx/blade";
  static constexpr const char* kLightning = "fx/lightning";
  static constexpr const char* kHexMark = "fx/hex";
  static constexpr const char* kShockwave = "fx/ring";
  static constexpr const char* kSparkle = "fx/star";
  static constexpr const char* kFlower = "bubble/RainbowFlower";
  // Above the bubbles and their pop effects.
  static constexpr int kSortingLayer = 3;

  void Listen(EventStream& stream);
  void Present(const GameEvent& event);

  // Reactions still on screen.
  int Running() const { return m_running; }

 private:
  void TargetFreed(const events::TargetFreed& e);
  void Blade(const events::BladeFlight& e);
  void Lightning(const events::LightningRow& e);
  void Blast(const events::Blast& e);
  void ShotsAdded(const events::ShotsAdded& e);
  void Bloom(const events::FlowerBloom& e);
  void Warp(const events::WarpRecolored& e);

  eng::Routine CoTarget(eng::Handle<eng::Node> bubble, eng::Vec2 from, int freed, int total);
  eng::Routine CoBlade(eng::Handle<eng::Node> blade, BoardPoint from, Cell cell, int steps);
  eng::Routine CoLightning(BoardPoint at, float strikeAfter);
  eng::Routine CoBlast(BoardPoint at, int range, float blowAfter);
  eng::Routine CoWarp(eng::Handle<eng::Node> avatar, BubbleColor color);
  // A picture on the board at `at` (the board container's space), for `seconds`, fading out.
  eng::Node* Flash(const char* picture, BoardPoint at, eng::Vec2 size, float seconds);

  void Hold();
  void Release();

  EventStream::Subscription m_subscription;
  int m_running = 0;
};
