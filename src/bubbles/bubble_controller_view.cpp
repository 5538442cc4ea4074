// The board controller's view and stage colours: the camera follows the lowest occupied row as
// rows clear or shots hang below the window, the colour questions the cannon asks to pick a ball
// (on stage, nearest, reachable by a straight shot), and the darkening behind a special shot.
#include <algorithm>
#include <map>

#include "board/bubble_matrix_controller_helper.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/cannon_session.hpp"
#include "bubbles/game_events.hpp"
#include "bubbles/game_session.hpp"
#include "bubbles/world_units.hpp"
#include "rules/straight_reach.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "board/rules_random.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"

namespace {
constexpr float kCameraSpeed = 300.0f;
constexpr float kProbeStep = 0.03f * kWorldUnit;

constexpr BubbleColor kRandomColors[] = {BubbleColor::Red,  BubbleColor::Blue,   BubbleColor::Green,
                                         BubbleColor::Cyan, BubbleColor::Orange, BubbleColor::Purple};

bool IsColorCarrying(BubbleType type) {
  return type == BubbleType::Color || type == BubbleType::ColorIce || type == BubbleType::MagicBrick;
}

void SetCannonWaiting(bool waiting) {
  if (CannonSession* cannon = CannonSession::Instance()) cannon->SetWaitCamMoving(waiting);
}
void CannonMovingDone() {
  if (CannonSession* cannon = CannonSession::Instance()) cannon->OnMovingDone();
}
}  // namespace

void BubbleController::MoveCamera(int k, std::function<void()> done) {
  GameSession* session = GameSession::Instance();
  eng::Node* camera = session ? session->CameraGame() : nullptr;
  if (!camera || !m_matrix) {
    if (done) done();
    return;
  }
  const float d = m_geometry.RowPitch();
  const float y = cameraDistance - d * static_cast<float>(k + m_matrix->AnchorRow() - initRows + 1);
  eng::KillTweens(*camera);
  eng::LocalMoveYTo(*camera, y, kCameraSpeed)
      .SetSpeedBased()
      .SetEase(eng::Ease::OutQuad)
      .OnComplete([done = std::move(done)] {
        if (done) done();
      });
}

void BubbleController::CheckToMoveDownAllRow() {
  if (!m_matrix) return;
  // 1. The first empty row past the window.
  const int fix = rowsOnScreenFix();
  for (int row = 0; row < m_geometry.Rows; ++row) {
    if (!m_matrix->IsRowEmpty(row) || row - m_matrix->AnchorRow() <= fix - 1) continue;
    // 2-3. One move per call.
    isMoving = true;
    SetCannonWaiting(true);
    MoveCamera(std::max(rowsOnScreen - 1, m_matrix->FarthestRow()), [this] {
      isMoving = false;
      SetCannonWaiting(false);
      CannonMovingDone();
    });
    return;
  }
}

void BubbleController::CheckToMoveDown(int row) {
  // 1.
  const GameSession* session = GameSession::Instance();
  if (!m_matrix || (session && !session->IsGameRunning())) return;
  // 2. Inside the window, or not empty: no move, but the cannon goes on.
  if (!m_matrix->IsRowEmpty(row) || row - m_matrix->AnchorRow() <= rowsOnScreenFix() - 1) {
    isMoving = false;
    CannonMovingDone();
    return;
  }
  // 3.
  isMoving = true;
  SetCannonWaiting(true);
  MoveCamera(std::max(rowsOnScreen - 1, m_matrix->FarthestRow()), [this] {
    isMoving = false;
    SetCannonWaiting(false);
    CannonMovingDone();
    if (CannonSession* cannon = CannonSession::Instance()) cannon->updateGuideLineAndStoreBallPos();
  });
}

void BubbleController::CoCheckToMoveDown(int row) {
  eng::Invoke(*this, "CheckToMoveDown", 0.01f, [this, row] { CheckToMoveDown(row); });
}

void BubbleController::MoveUp() { MoveUp(nullptr); }

void BubbleController::MoveUp(std::function<void()> onMoveFinished) {
  if (!m_matrix) return;
  // 1. Down to a new farthest row: it sits at the bottom of the window.
  SetCannonWaiting(true);
  const int farthest = m_matrix->FarthestRow();
  const int k = farthest + 1 > rowsOnScreen ? farthest : rowsOnScreen;
  // 2.
  MoveCamera(k, [this, onMoveFinished = std::move(onMoveFinished)] {
    isMoving = false;
    CannonMovingDone();
    SetCannonWaiting(false);
    if (onMoveFinished) onMoveFinished();
  });
}

BubbleColor BubbleController::GetNearestColorCluster() {
  return m_matrix ? m_matrix->GetNearestColorCluster(BubbleColor::None) : BubbleColor::None;
}

BubbleColor BubbleController::GetAnotherNearestColorCluster() {
  return m_matrix ? m_matrix->GetAnotherNearestColorCluster() : BubbleColor::None;
}

BubbleColor BubbleController::GetNearestColorSingle() {
  return m_matrix ? m_matrix->GetNearestColorSingle(BubbleColor::None) : BubbleColor::None;
}

BubbleColor BubbleController::GetColorOnStage() {
  eng::Random& random = RulesRandom();
  if (listColorsOnStage.empty())
    return kRandomColors[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(std::size(kRandomColors))))];
  return listColorsOnStage[static_cast<std::size_t>(
      random.Range(0, static_cast<int>(listColorsOnStage.size())))];
}

bool BubbleController::HasColor(BubbleColor color) const {
  return std::any_of(m_bubblesList.begin(), m_bubblesList.end(), [color](const BaseBubble* b) {
    return IsColorCarrying(b->GetDataType()) && b->GetColor() == color;
  });
}

bool BubbleController::checkCanMoveToCanonBall(eng::Vec2 target) {
  // 1. From the mouth toward the free cell, in the board's space.
  const CannonSession* cannon = CannonSession::Instance();
  const eng::Node* mouth = cannon ? cannon->ShootingPoint() : cannonBulletBase;
  if (!mouth || !m_matrix) return false;
  pos = mouth->Position();
  // 2-3. Straight there; only bubbles in view are in the way.
  StraightReach reach;
  reach.step = kProbeStep;
  reach.ballRadius = radiusBall;
  reach.bubbleRadius = BaseBubble::kHangingRadius;
  reach.viewTop = BoardPoint({0.0f, getWorldTopBorderY()}).y;
  return ReachesStraight(BoardPoint(pos), AsBoardPoint(target), reach, *m_matrix, m_geometry);
}

void BubbleController::BuildReachableSet() {
  // 1-2. Free cells next to visible coloured bubbles, lowest first.
  list.clear();
  listCanShot.clear();
  if (!m_matrix) return;
  list = m_matrix->getAllPosNullAndConnectWithBubble(getWorldTopBorderY());
  // The matrix also lists the cell past the end of an odd row beside a row's last bubble; no
  // ball can be attached there.
  std::erase_if(list, [&](const NullConnectBall& r) {
    return r.col < 0 || r.col > BubbleMatrixControllerHelper::LastColumn(r.row, m_geometry.Columns);
  });
  std::stable_sort(list.begin(), list.end(), NullConnectBall::LowerFirst);
  // 3. Those a straight shot reaches; a cell listed for several bubbles is probed once.
  std::map<std::pair<int, int>, bool> reachable;
  for (const NullConnectBall& record : list) {
    auto [it, added] = reachable.try_emplace({record.row, record.col}, false);
    if (added) it->second = checkCanMoveToCanonBall(record.pos.XY());
    if (it->second) listCanShot.push_back(record);
  }
}

bool BubbleController::checkColorCanShoot(const BaseBubble* currentBubble) {
  BuildReachableSet();
  if (listCanShot.empty() || !currentBubble) return false;
  return std::any_of(listCanShot.begin(), listCanShot.end(),
                     [&](const NullConnectBall& r) { return r.color == currentBubble->GetColor(); });
}

BubbleColor BubbleController::getColorCanShoot(const BaseBubble* currentBubble) {
  BuildReachableSet();
  if (listCanShot.empty()) return BubbleColor::None;
  if (currentBubble) {
    for (const NullConnectBall& record : listCanShot)
      if (record.color != currentBubble->GetColor()) return record.color;
  }
  const int pick = RulesRandom().Range(0, static_cast<int>(listCanShot.size()));
  return listCanShot[static_cast<std::size_t>(pick)].color;
}

void BubbleController::DarkenBackground() { eng::StartRoutine(*this, CoDarkenBackground()); }

eng::Routine BubbleController::CoDarkenBackground() {
  PublishGameEvent(events::Dim{true});
  co_await eng::Wait(defaultEffectDuration);
  PublishGameEvent(events::Dim{false});
}
