// The board controller's view and stage colours: the camera follows the lowest occupied row as
// rows clear or shots hang below the window, the colour questions the cannon asks to pick a ball
// (on stage, nearest, reachable by a straight shot), and the darkening behind a special shot.
#include <algorithm>

#include "board/bubble_matrix_controller_helper.hpp"
#include "board/rules_random.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/cannon_session.hpp"
#include "bubbles/game_events.hpp"
#include "bubbles/game_session.hpp"
#include "bubbles/world_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"
#include "rules/cannon_colors.hpp"

namespace {
constexpr float kCameraSpeed = 300.0f;
constexpr float kProbeStep = 0.03f * kWorldUnit;

constexpr BubbleColor kRandomColors[] = {BubbleColor::Red,  BubbleColor::Blue,   BubbleColor::Green,
                                         BubbleColor::Cyan, BubbleColor::Orange, BubbleColor::Purple};

bool IsColorCarrying(BubbleType type) {
  return type == BubbleType::Color || type == BubbleType::ColorIce || type == BubbleType::MagicBrick;
}

// Without a live CannonSession this does nothing, so camera moves still run to their end when no
// cannon exists.
void SetCannonWaiting(bool waiting) {
  if (CannonSession* cannon = CannonSession::Instance()) cannon->SetWaitCamMoving(waiting);
}
void CannonMovingDone() {
  if (CannonSession* cannon = CannonSession::Instance()) cannon->OnMovingDone();
}
}  // namespace

// Slides the camera vertically so that row k past the anchor row comes into view. With no camera
// or no matrix, `done` runs at once, so callers that set isMoving or the cannon's waiting flag
// still get them cleared.
void BubbleController::MoveCamera(int k, std::function<void()> done) {
  GameSession* session = GameSession::Instance();
  eng::Node* camera = session ? session->CameraGame() : nullptr;
  if (!camera || !m_matrix) {
    if (done) done();
    return;
  }
  const float d = m_geometry.RowPitch();
  // The offset is zero when k + anchor row equals initRows - 1. With initRows 13 and anchor row 0,
  // k = 12 leaves y at cameraDistance, and k = 15 puts it three row pitches lower.
  const float y = cameraDistance - d * static_cast<float>(k + m_matrix->AnchorRow() - initRows + 1);
  eng::KillTweens(*camera);
  eng::LocalMoveYTo(*camera, y, kCameraSpeed)
      .SetSpeedBased()
      .SetEase(eng::Ease::OutQuad)
      .OnComplete([done = std::move(done)] {
        // Calling an empty std::function throws, and MoveCamera accepts one, hence the test.
        if (done) done();
      });
}

void BubbleController::CheckToMoveDownAllRow() {
  if (!m_matrix) return;
  // The first empty row past the window.
  const int fix = RowsOnScreenFix();
  // With a fix of 13 and anchor row 0, rows 0 to 12 are passed over and row 13 is the first that
  // can start a move. If no row qualifies, neither isMoving nor the cannon is touched.
  for (int row = 0; row < m_geometry.Rows; ++row) {
    if (!m_matrix->IsRowEmpty(row) || row - m_matrix->AnchorRow() <= fix - 1) continue;
    // One move per call.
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
  const GameSession* session = GameSession::Instance();
  // Once the session has stopped running, this returns without telling the cannon anything; with
  // no session at all the check goes ahead.
  if (!m_matrix || (session && !session->IsGameRunning())) return;
  // Inside the window, or not empty: no move, but the cannon goes on.
  if (!m_matrix->IsRowEmpty(row) || row - m_matrix->AnchorRow() <= RowsOnScreenFix() - 1) {
    isMoving = false;
    CannonMovingDone();
    return;
  }
  isMoving = true;
  SetCannonWaiting(true);
  // The lower bound keeps the camera from rising past the first window: with 13 rows on screen, a
  // farthest row of 9 gives k = 12, and 15 gives 15.
  MoveCamera(std::max(rowsOnScreen - 1, m_matrix->FarthestRow()), [this] {
    isMoving = false;
    SetCannonWaiting(false);
    CannonMovingDone();
    if (CannonSession* cannon = CannonSession::Instance()) cannon->UpdateGuideLineAndStoreBallPos();
  });
}

void BubbleController::CoCheckToMoveDown(int row) {
  // The short delay lets the caller finish first: DestroyCluster asks for this in the middle of
  // its loop, while later members still occupy their cells. The row is captured by value because
  // the caller's variable is gone by then.
  eng::Invoke(*this, "CheckToMoveDown", 0.01f, [this, row] { CheckToMoveDown(row); });
}

void BubbleController::MoveUp() { MoveUp(nullptr); }

void BubbleController::MoveUp(std::function<void()> onMoveFinished) {
  if (!m_matrix) return;
  // Down to a new farthest row: it sits at the bottom of the window.
  SetCannonWaiting(true);
  const int farthest = m_matrix->FarthestRow();
  // This equals the larger of the two values: with 13 rows on screen, a farthest row of 15 gives
  // 15, while 12 or 13 gives 13.
  const int k = farthest + 1 > rowsOnScreen ? farthest : rowsOnScreen;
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
  // An empty stage list would leave nothing to index, so the six basic colours stand in. Either
  // way one number is drawn from the rules' generator, so an extra call shifts the draws that
  // follow.
  if (listColorsOnStage.empty())
    return kRandomColors[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(std::size(kRandomColors))))];
  return listColorsOnStage[static_cast<std::size_t>(
      random.Range(0, static_cast<int>(listColorsOnStage.size())))];
}

// Searches the whole list, whether or not a bubble is in view. Kinds that fail IsColorCarrying
// don't count, even if their GetColor matches.
bool BubbleController::HasColor(BubbleColor color) const {
  return std::any_of(m_bubblesList.begin(), m_bubblesList.end(), [color](const BaseBubble* b) {
    return IsColorCarrying(b->GetDataType()) && b->GetColor() == color;
  });
}

StraightReach BubbleController::ShotReach() const {
  StraightReach reach;
  reach.step = kProbeStep;
  reach.ballRadius = radiusBall;
  reach.bubbleRadius = BaseBubble::kHangingRadius;
  // Converted to the board's space to match the mouth point; only the height is kept, so the x
  // passed in is a filler.
  reach.viewTop = BoardPoint({0.0f, GetWorldTopBorderY()}).y;
  return reach;
}

::BoardPoint BubbleController::MouthPoint() {
  const CannonSession* cannon = CannonSession::Instance();
  const eng::Node* mouth = cannon ? cannon->ShootingPoint() : cannonBulletBase;
  // Updates `pos` as a side effect, which is why this can't be const. A cannon session without a
  // shooting point gives the origin, not cannonBulletBase.
  pos = mouth ? mouth->Position() : eng::Vec2{};
  return BoardPoint(pos);
}

// The target must already be in the board's space: AsBoardPoint only repacks x and y, whereas the
// mouth is converted from world space.
bool BubbleController::CheckCanMoveToCannonBall(eng::Vec2 target) {
  return m_matrix && ReachesStraight(MouthPoint(), AsBoardPoint(target), ShotReach(), *m_matrix, m_geometry);
}

void BubbleController::BuildReachableSet() {
  // Cleared first, so that without a matrix the list ends up empty rather than holding cells from
  // an earlier board.
  listCanShot.clear();
  if (m_matrix)
    listCanShot = ReachableCells(*m_matrix, m_geometry, GetWorldTopBorderY(), MouthPoint(), ShotReach());
}

bool BubbleController::CheckColorCanShoot(const BaseBubble* currentBubble) {
  // Rebuilt on each question, since the board or the mouth may have moved; listCanShot is
  // refreshed even when currentBubble is null and the answer is false.
  BuildReachableSet();
  return currentBubble && CanShootColor(listCanShot, currentBubble->GetColor());
}

BubbleColor BubbleController::GetColorCanShoot(const BaseBubble* currentBubble) {
  BuildReachableSet();
  return ColorToShoot(listCanShot,
                      currentBubble ? std::optional<BubbleColor>(currentBubble->GetColor()) : std::nullopt,
                      RulesRandom());
}

void BubbleController::DarkenBackground() { eng::StartRoutine(*this, CoDarkenBackground()); }

eng::Routine BubbleController::CoDarkenBackground() {
  PublishGameEvent(events::Dim{true});
  co_await eng::Wait(defaultEffectDuration);
  PublishGameEvent(events::Dim{false});
}
