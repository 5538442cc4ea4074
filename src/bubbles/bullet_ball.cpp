#include "bubbles/bullet_ball.hpp"

#include <algorithm>
#include <optional>

#include "board/bubble_matrix_controller_helper.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/bubble_pools.hpp"
#include "bubbles/bullet_looks.hpp"
#include "bubbles/cannon_session.hpp"
#include "bubbles/game_events.hpp"
#include "engine/core/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"
#include "rules/bullets.hpp"
#include "rules/shot_path.hpp"

namespace {
BubbleController* Board() { return BubbleController::Instance(); }

bool IsBombKind(BubbleType type) {
  return type == BubbleType::Bomb || type == BubbleType::Bomb3 || type == BubbleType::Dynamite;
}

// Above the hanging bubbles' pictures.
constexpr int kAboveTheBoard = 2;
// An iron bubble that does not take the ball in (or takes longer than this) still gives it up.
constexpr float kSwallowSeconds = 0.6f;
}  // namespace

// The board the ball's rules act on: the scene's, where each act is carried out when it is due.
class BulletBall::SceneBoard : public BulletBoard {
 public:
  SceneBoard(BulletBall& ball, BubbleController& board) : m_ball(ball), m_board(board) {}

  const BubbleMatrix& Matrix() const override { return m_board.Matrix(); }
  const BubbleMatrixGeometry& Geometry() const override { return m_board.Geometry(); }
  int LevelNumber() const override { return m_board.CurrentLevel(); }

  void Strike(Cell cell, BulletStrike strike, float delay) override {
    When(delay, [&ball = m_ball, &board = m_board, cell, strike] {
      BaseBubble* bubble = board.BubbleAt(cell);
      if (!bubble || bubble == &ball || !bubble->IsHanging || !bubble->IsLive()) return;
      const std::string explosion = ball.ExplosionName();
      switch (strike) {
        case BulletStrike::Burst:
          if (explosion != BaseBubble::kDefaultExplosion) bubble->Explosions.push_back(explosion);
          board.DestroyBubble(bubble, true, true, false, 0.0f, 1.0f, nullptr);
          break;
        case BulletStrike::Blast:
        case BulletStrike::Sweep:
          board.DestroyCluster({bubble}, true, false, {}, explosion, 1.0f, nullptr);
          break;
        case BulletStrike::Knock:
          board.DestroyBubble(bubble, false, true, false, 0.0f, kKnockForce, &ball.GetNode());
          break;
        case BulletStrike::KnockAround:
          board.DestroyCluster({bubble}, false, false, {}, BaseBubble::kDefaultExplosion, kKnockForce,
                               &ball.GetNode());
          break;
      }
    });
  }

  // The scene's bubbles let go of what they held themselves, once they have burst.
  void Loosen(float /*delay*/) override {}

  void SpendBall(float delay, bool bursts) override {
    When(delay, [&ball = m_ball, &board = m_board, bursts] {
      if (!ball.IsLive()) return;
      if (bursts) {
        board.DestroyBubble(&ball, true, true, true, 0.0f, 1.0f, nullptr);
        return;
      }
      const Cell cell = ball.GetMatrixPos();
      if (board.BubbleAt(cell) == &ball) board.Matrix().Remove(cell);
      ball.KillWhenEndGame();
    });
  }

  void SettleBall(Cell cell) override {
    m_ball.SetUpPos(cell);
    m_board.Matrix().Insert(&m_ball, cell.row, cell.column, false, false);
    const BoardVec3 to = BubbleMatrixControllerHelper::PositionForCell(cell, m_board.Geometry());
    eng::LocalMoveTo(m_ball.GetNode(), to.XY(), BulletTimes::kRainbowSettle).SetEase(eng::Ease::OutBack);
  }

  void SwallowBall(Cell iron) override {
    if (BaseBubble* swallower = m_board.BubbleAt(iron)) swallower->OnHit(&m_ball);
    // Should the iron not take it in, the ball does not stay on the board for ever.
    SpendBall(kSwallowSeconds, false);
  }

  void Present(GameEvent event, float delay) override {
    if (const auto* effect = std::get_if<events::BallEffect>(&event);
        effect && effect->type == BubbleType::Shuriken) {
      // The spinner travels to the cell it cuts next.
      const eng::Vec2 to{effect->at.x, effect->at.y};
      When(delay - BulletTimes::kSpinnerStep, [&ball = m_ball, to] {
        eng::LocalMoveTo(ball.GetNode(), to, BulletTimes::kSpinnerStep).SetEase(eng::Ease::OutQuad);
      });
    }
    When(delay, [&board = m_board, event]() mutable {
      if (auto* shown = std::get_if<events::BallEffect>(&event)) shown->time = board.SinceShot();
      PublishGameEvent(event);
    });
  }

 private:
  static constexpr float kKnockForce = 1.2f;

  void When(float delay, std::function<void()> act) {
    if (delay <= 0.0f)
      act();
    else
      m_ball.m_due.push_back({delay, std::move(act)});
  }

  BulletBall& m_ball;
  BubbleController& m_board;
};

void BulletBall::SetUpData(const BaseBubbleData& record, bool /*willReplaceExplosion*/) {
  BaseBubble::SetUpData(record, false);
  m_due.clear();
  m_spinning = false;
  if (Avatar) Avatar->GetNode().SetLocalRotation(0.0f);
  TakeKind();
}

void BulletBall::SetType(BubbleType type) {
  BaseBubble::SetType(type);
  TakeKind();
}

void BulletBall::TakeKind() {
  const BubbleType type = GetDataType();
  quantity = type == BubbleType::Bomb3 ? kTripleBombQuantity : 1;
  AngleGap = type == BubbleType::Bomb3 ? kTripleBombAngleGap : 0.0f;
  // The bombs burst in fire rather than the usual sparks.
  Explosions.assign(1, IsBombKind(type) ? kFireballExplosion : kDefaultExplosion);
  const std::string picture = DefaultBubblePicture(type);
  if (Avatar && !picture.empty()) Avatar->SetTexture(picture);
}

const char* BulletBall::ExplosionName() const {
  if (IsBombKind(GetDataType())) return kFireballExplosion;
  if (GetDataType() == BubbleType::Rainbow) return kRainbowExplosion;
  return kDefaultExplosion;
}

void BulletBall::OnShotEffect() {
  BaseBubble::OnShotEffect();
  if (GetDataType() != BubbleType::Shuriken || !Avatar) return;
  // In flight the spinner shows its blades turning.
  Avatar->SetTexture(std::string(DefaultBubblePicture(BubbleType::Shuriken)) + "/spin");
  m_spinning = true;
  SetUpdatesEveryStep(true);
}

void BulletBall::Update(float deltaTime) {
  if (IsMoving) BaseBubble::Update(deltaTime);
  if (!m_spinning || !Avatar) return;
  eng::Node& avatar = Avatar->GetNode();
  avatar.SetLocalRotation(std::fmod(avatar.LocalRotation() + kSpinSpeed * deltaTime, 360.0f));
  SetUpdatesEveryStep(true);
}

void BulletBall::OnTargetCollision(BaseBubble* hitTarget) {
  // A ball acts once, however many bubbles it touches.
  if (!IsMoving) return;
  IsMoving = false;
  BaseBubble::OnTargetCollision(hitTarget);
  BubbleController* board = Board();
  if (!board || !board->HasMatrix()) return;
  board->CollectBubble(*this);
  GetNode().SetLocalRotation(0.0f);
  // Where it came to rest, and the free cell it would take there.
  BulletLanding landing;
  landing.type = GetDataType();
  const eng::Vec2 here = GetNode().LocalPosition();
  Cell cell;
  if (hitTarget && hitTarget->IsHanging) {
    landing.hit = hitTarget->GetMatrixPos();
    cell = BubbleMatrixControllerHelper::CellForCollision2(WorldPosition2D(), *hitTarget, board->Matrix(),
                                                           board->Geometry());
  } else {
    cell = BubbleMatrixControllerHelper::CellForPosition(here, board->Geometry());
  }
  landing.rest = FreeCellNear(cell, {here.x, here.y}, board->Matrix(), board->Geometry());
  // The hammer goes into its swing; the spinner cuts its way up over the board's bubbles.
  if (landing.type == BubbleType::Hammer && Avatar) Avatar->GetNode().SetActive(false);
  if (landing.type == BubbleType::Shuriken && Avatar) Avatar->SetSortingLayer(kAboveTheBoard);
  m_due.clear();
  SceneBoard target(*this, *board);
  const BulletOutcome outcome = PlayBullet(landing, target);
  if (!board->lastShot.landed && outcome.cell) {
    board->lastShot.landed = true;
    board->lastShot.landing = *outcome.cell;
  }
  if (!m_due.empty()) {
    // What is still to come holds the end of the turn.
    board->_counter += 1;
    m_holding = true;
    eng::StartRoutine(*this, PlayDue(std::exchange(m_due, {})));
  }
  if (CannonSession* cannon = CannonSession::Instance()) cannon->myResetShot();
}

eng::Routine BulletBall::PlayDue(std::vector<Due> due) {
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  float now = 0.0f;
  for (Due& next : due) {
    if (next.at > now) co_await eng::Wait(next.at - now);
    now = std::max(now, next.at);
    next.act();
  }
  ReleaseHold();
}

void BulletBall::ReleaseHold() {
  if (!m_holding) return;
  m_holding = false;
  if (BubbleController* board = Board()) board->_counter -= 1;
}

void BulletBall::RecycleSelf() {
  // A ball taken off early (the level ended) never keeps the turn from ending.
  ReleaseHold();
  m_spinning = false;
  BaseBubble::RecycleSelf();
}
