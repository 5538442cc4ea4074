/*
 * Feeds a list of shots to the game through the input queue, one entry at a time. A component on a
 * node kept across scene loads checks at each update whether the cannon is ready, then schedules a
 * tap or a back press for the next frame. Entries wait while there is no cannon or running game.
 */
#include "app/scripted_shots.hpp"

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/render/input_queue.hpp"
#include "game/game_controller.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/touch_pad.hpp"

namespace {
class ScriptedShots : public eng::Component {
 public:
  std::vector<std::optional<double>> shots;

 protected:
  void Update(float /*deltaTime*/) override {
    CannonController* cannon = CannonController::Instance();
    GameController* game = GameController::instance();
    if (m_next >= shots.size() || !cannon || !game || !game->isGameRunning) return;
    // Ready: loaded, nothing on its way, and the last shot's turn has been checked.
    const bool ready = cannon->canShoot && cannon->isPrepareBallDone && !cannon->isPending &&
                       !cannon->isSwitching && cannon->GetBubble(CannonController::currentBallIndex) &&
                       (m_next == 0 || cannon->checkedTurns > m_turns);
    if (!ready) return;
    eng::Engine& engine = eng::Engine::Current();
    auto& input = engine.Service<eng::InputQueue>();
    const std::optional<double> shot = shots[m_next++];
    // A back press leaves m_turns alone, so the entry after it waits for no further turn.
    if (!shot) {
      input.ScheduleBack(engine.Time().frameCount + 1);
      return;
    }
    // Read before the tap is played: with 4 turns checked here, the next entry waits for a fifth.
    m_turns = cannon->checkedTurns;
    input.ScheduleTap(engine.Time().frameCount + 1, TouchPad::ScreenPointForAngle(static_cast<float>(*shot)));
  }

 private:
  std::size_t m_next = 0;
  long long m_turns = 0;
};
}  // namespace

void AddScriptedShots(eng::Engine& engine, std::vector<std::optional<double>> shots) {
  if (shots.empty()) return;
  eng::Node* node = engine.CreateNode("ScriptedShots");
  node->AddComponent<ScriptedShots>()->shots = std::move(shots);
  engine.DontDestroyOnLoad(*node);
}
