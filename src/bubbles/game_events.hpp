#pragma once
// The game's event stream on the engine: board, bubbles, cannon and game controller publish into
// it, presenters subscribe, and it is dispatched at the end of every step. A scene that unloads
// takes its undelivered events with it.
#include "engine/core/engine.hpp"
#include "rules/event_stream.hpp"

class GameEvents : public eng::System {
 public:
  EventStream& Stream() { return m_stream; }
  void Step(eng::Engine& engine, eng::Phase phase) override;
  void OnSceneUnload() override { m_stream.Clear(); }

 private:
  EventStream m_stream;
};

// The current engine's stream.
EventStream& GameEventStream();
inline void PublishGameEvent(GameEvent event) { GameEventStream().Publish(std::move(event)); }
