/*
 * Swings a node between a random start height and a fixed top, refitting its rope on every tween
 * update; each enable builds the loop anew and each disable kills it.
 */
#include "ui/effects/move_up_down.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_image.hpp"

// Read once, so the random offsets of later enables do not add up.
void MoveUpDown::Awake() { m_y0 = GetNode().LocalPosition().y; }

void MoveUpDown::OnEnable() {
  eng::Node& node = GetNode();
  // Where it starts is looks only: the shared stream, never the rules'.
  const int step = eng::Random::Shared().Range(0, kStartHeights);
  // Set before the tween, which swings from here: a start at 160 moves only between 160 and 200.
  node.SetLocalPosition({node.LocalPosition().x, m_y0 + kStartStep * static_cast<float>(step)});
  FitRope();
  m_rest.Clear();
  m_rest.Add(eng::LocalMoveYTo(node, m_y0 + kClimb, kSeconds)
                 .SetEase(eng::Ease::InOutSine)
                 .SetLoops(-1, eng::LoopType::Yoyo)
                 .OnUpdate([this] { FitRope(); }));
}

void MoveUpDown::OnDisable() {
  eng::Tweens().KillTweensOf(GetNode());
  m_rest.Clear();
}

void MoveUpDown::Update(float /*deltaTime*/) {
  if (eng::Engine* engine = eng::Engine::Of(this)) m_rest.Update(*engine);
}

void MoveUpDown::FitRope() {
  // At 40 units up: 1 - 40 / 800 = 0.95 of the rope.
  if (rope) rope->SetFillAmount(1.0f - (GetNode().LocalPosition().y - m_y0) / kRopeLength);
}
