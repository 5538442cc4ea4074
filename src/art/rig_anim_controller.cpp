/*
 * Forwards animation requests to track 0 of one rig player. Awake finds whichever figures were not
 * set beforehand, and isGraphic then decides on each call which of the two is used. The lookups
 * pass a missing figure on as null, so requests return false and CurrentAnim returns an empty
 * name.
 */
#include "art/rig_anim_controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/input_system.hpp"

void RigAnimController::Awake() {
  if (!animator) animator = GetNode().GetComponent<eng::RigFigure>();
  if (!animatorGraphic) animatorGraphic = GetNode().GetComponent<eng::UiRigFigure>();
}

eng::RigPlayer* RigAnimController::Player() const {
  if (isGraphic) return animatorGraphic ? &animatorGraphic->Player() : nullptr;
  return animator ? &animator->Player() : nullptr;
}

eng::RigAnimState* RigAnimController::State() const {
  eng::RigPlayer* player = Player();
  return player ? player->State() : nullptr;
}

void RigAnimController::Update(float /*deltaTime*/) {
  eng::RigPlayer* player = Player();
  eng::Engine* engine = eng::Engine::Of(this);
  if (!player || !player->State() || !engine) return;
  const bool away = engine->Service<eng::InputSystem>().PlayerAway(engine->Time().unscaledTime);
  // Set anew on each update rather than toggled, so rest ends on the first update after the player
  // returns or a one-shot replaces the loop.
  player->SetResting(away && player->State()->LoopsOn(0));
}

bool RigAnimController::PlayAnim(const std::string& anim, bool loop, bool mixPrevious, float delay,
                                 std::function<void()> onEnd) {
  eng::RigAnimState* state = State();
  if (!state) return false;
  eng::RigPlay play;
  // Only a cut sets the mix; otherwise RigPlay's own default stays and the figure's blend time
  // applies.
  if (!mixPrevious) play.mix = 0.0f;
  play.delay = delay;
  play.onEnd = std::move(onEnd);
  return state->SetAnimation(0, anim, loop, std::move(play));
}

bool RigAnimController::AddAnimToQueue(const std::string& anim, bool loop, float delay) {
  eng::RigAnimState* state = State();
  if (!state) return false;
  eng::RigPlay play;
  play.mix = 0.0f;
  play.delay = delay;
  return state->AddAnimation(0, anim, loop, std::move(play));
}

std::string RigAnimController::CurrentAnim() const {
  const eng::RigAnimState* state = State();
  const eng::RigAnimation* current = state ? state->Current(0) : nullptr;
  return current ? current->name : std::string{};
}
