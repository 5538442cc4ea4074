/*
 * Runs one endless up-and-down move, paused while the player is away.
 */
#include "ui/effects/hand_click_tween.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/tween/node_tweens.hpp"

void HandClickTween::Start() {
  eng::Node& node = GetNode();
  // The target is fixed here: starting at y 100 with lift 12, it swings between 100 and 112.
  m_rest.Add(eng::LocalMoveYTo(node, node.LocalPosition().y + lift, kSeconds)
                 .SetEase(eng::Ease::Linear)
                 .SetLoops(-1, eng::LoopType::Yoyo));
}

void HandClickTween::Update(float /*deltaTime*/) {
  if (eng::Engine* engine = eng::Engine::Of(this)) m_rest.Update(*engine);
}
