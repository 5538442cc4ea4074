/*
 * Delivers the published game events to their subscribers in each step's end-of-frame phase.
 */
#include "bubbles/game_events.hpp"

void GameEvents::Step(eng::Engine& /*engine*/, eng::Phase phase) {
  if (phase == eng::Phase::EndOfFrame) m_stream.Dispatch();
}

EventStream& GameEventStream() { return eng::Engine::Current().Service<GameEvents>().Stream(); }
