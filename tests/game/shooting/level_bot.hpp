#pragma once
// A plain player for the authored levels: for each ball it sweeps the aim across the arc, asks
// the shot's path under the main guide line where the ball would land, and fires where the ball
// joins the largest cluster of its colour (swapping first when the carry ball does better). It plays through the
// touch pad like a person, so a level it wins can be won.
#include <optional>

#include "bubbles/bubble_controller.hpp"
#include "game/game_harness.hpp"
#include "rules/shot_path.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/guide_liner_controller.hpp"
#include "shooting/touch_pad.hpp"

namespace shooting_test {

// A bubble that is nowhere but in the question: how large a cluster would a ball of this colour
// make at this cell?
class ProbeBubble : public BoardBubble {
 public:
  eng::Vec2 WorldPosition() const override { return {}; }
};

struct Aim {
  float angle = 0.0f;
  int cluster = -1;
  int row = 0;
  bool better(const Aim& other) const {
    return cluster != other.cluster ? cluster > other.cluster : row < other.row;
  }
};

inline Aim BestAim(CannonController& cannon, BubbleController& board, BubbleColor color) {
  Aim best;
  GuideLinerController* line = cannon.guideLiners[0];
  if (!line) return best;
  const float limit = cannon.rotationLimit - 1.0f;
  for (float angle = -limit; angle <= limit; angle += 1.5f) {
    cannon.Rotate(angle);  // the mouth turns with the barrel
    line->UpdateDirectionGuide(angle + 90.0f);
    const std::optional<Cell> cell = LandingCell(line->LastPath(), board.Matrix(), board.Geometry());
    if (!cell || board.Matrix().HasBubble(cell->row, cell->column)) continue;
    ProbeBubble probe;
    probe.SetType(BubbleType::Color);
    probe.SetColor(color);
    probe.SetUpPos(*cell);
    const Aim here{angle, static_cast<int>(board.Matrix().GetColorCluster(&probe).size()), cell->row};
    if (here.better(best)) best = here;
  }
  return best;
}

struct BotResult {
  GameState state = GameState::Playing;
  int shots = 0;
};

inline BotResult PlayWithBot(GameHarness& harness, int maxShots = 200) {
  BotResult result;
  const auto ready = [&] {
    CannonController* c = CannonController::Instance();
    return harness.Rules().state != GameState::Playing ||
           (c && c->GetBubble(0) && c->isPrepareBallDone && !c->isSwitching && c->canShoot);
  };
  while (result.shots < maxShots && harness.Rules().state == GameState::Playing) {
    if (!harness.RunUntil(ready, 1200) || harness.Rules().state != GameState::Playing) break;
    CannonController& cannon = *CannonController::Instance();
    BubbleController& board = *harness.BoardController();
    Aim aim = BestAim(cannon, board, cannon.GetBubble(0)->GetColor());
    if (const BaseBubble* carry = cannon.storeBalls.size() > 1 ? cannon.GetBubble(1) : nullptr) {
      const Aim other = BestAim(cannon, board, carry->GetColor());
      if (other.cluster >= 3 && aim.cluster < 3) {
        cannon.SwitchBall();
        if (!harness.RunUntil(ready, 1200)) break;
        aim = BestAim(cannon, board, cannon.GetBubble(0)->GetColor());
      }
    }
    const long long turns = cannon.checkedTurns;
    harness.Tap(TouchPad::ScreenPointForAngle(aim.angle));
    ++result.shots;
    harness.RunUntil(
        [&] { return cannon.checkedTurns > turns || harness.Rules().state != GameState::Playing; }, 2400);
  }
  // A won level finishes its shower of remaining shots.
  harness.RunFor(6.0);
  result.state = harness.Rules().state;
  return result;
}

}  // namespace shooting_test
