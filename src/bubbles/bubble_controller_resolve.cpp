// The board controller taking bubbles off the board: what the rules decided, as it is due; single
// bubbles, groups with special members, rows, colours and the rest at the end, for the effects of
// kinds the rules do not know yet; the counters of popped bubbles that fill the power bar, and
// the combo.
#include <algorithm>
#include <string>

#include "board/bubble_matrix_controller_helper.hpp"
#include "board/rules_random.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/cannon_session.hpp"
#include "bubbles/game_events.hpp"
#include "bubbles/game_session.hpp"
#include "engine/core/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine_system.hpp"

namespace {
constexpr float kMoveDownDelay = 1.0f;
constexpr int kPowerSlots = 4;
constexpr float kFillSoundSeconds = 0.3f;

bool Triggers(BubbleType type) {
  return type == BubbleType::Lightning || type == BubbleType::Plus3 || type == BubbleType::Fire;
}
bool IsRowBomb(BubbleType type) { return type == BubbleType::BombH || type == BubbleType::BombH3; }
bool IsColorCarrying(BubbleType type) {
  return type == BubbleType::Color || type == BubbleType::ColorIce || type == BubbleType::MagicBrick;
}

std::vector<BaseBubble*> AsBubbles(const std::vector<BoardBubble*>& found) {
  std::vector<BaseBubble*> bubbles;
  bubbles.reserve(found.size());
  for (BoardBubble* b : found) bubbles.push_back(BubbleController::AsBubble(b));
  return bubbles;
}

}  // namespace

void BubbleController::DestroyBubble(BaseBubble* bubble) {
  if (!bubble || !bubble->IsLive()) return;
  if (bubble->Avatar) bubble->Avatar->SetSortingLayer(kAvatarLayerDefault);
  // Only its own cell: a shot that never hung may name a cell another bubble took meanwhile.
  if (m_matrix && m_matrix->GetBubble(bubble->GetMatrixPos().row, bubble->GetMatrixPos().column) == bubble) {
    m_matrix->Remove(bubble->GetMatrixPos());
    if (GameSession* session = GameSession::Instance()) session->TakenByScene(bubble->GetMatrixPos());
  }
  std::erase(m_bubblesList, bubble);
  bubble->Kill();
  bubble->IsHanging = false;
}

void BubbleController::Launch(BaseBubble& ball, const LevelRules::ShotReport& report, float speed) {
  // In flight the ball belongs to the board's space, not to the cannon that follows the camera.
  CollectBubble(ball);
  lastShot = {};
  ball.landingCell = report.cell;
  ball.hangingCell = report.hung;
  ball.takenIn = report.takenIn;
  if (report.path.points.empty()) {
    ShotArrived(ball);
    return;
  }
  ball.GetNode().SetLocalPosition({report.path.points.front().x, report.path.points.front().y});
  ball.FlyPath(report.path, speed);
}

void BubbleController::ShotArrived(BaseBubble& ball) {
  if (ball.onShotEffects) ball.onShotEffects->SetActive(false);
  CannonSession* cannon = CannonSession::Instance();
  if (!ball.landingCell) {
    // Nowhere to go: the ball pops rather than take a bubble's place.
    ball.ShowPop();
    if (cannon) cannon->MyResetShot();
    return;
  }
  // It snaps to its cell with a ripple through the board and a jolt from what it hit.
  const Cell cell = *ball.landingCell;
  lastShot.landed = true;
  lastShot.landing = cell;
  const eng::Vec2 p = BubbleMatrixControllerHelper::PositionForCell(cell, m_geometry).XY();
  ball.GetNode().SetLocalRotation(0.0f);
  const eng::Vec2 here = ball.WorldPosition2D();
  ball.SetUpPos(cell);
  listBubblesEffSpring = {&ball};
  ball.CheckRoundConnectEffSpring(here, here);
  ball.GetNode().SetLocalPosition(p);
  eng::StartRoutine(*this, CoSettle(eng::Handle<BaseBubble>(&ball)));
}

eng::Routine BubbleController::CoSettle(eng::Handle<BaseBubble> handle) {
  co_await eng::Wait(kSettleSeconds);
  BaseBubble* ball = handle.Get();
  if (!ball) co_return;
  const GameSession* session = GameSession::Instance();
  const bool playing = !session || session->State() == GameState::Playing;
  if (ball->hangingCell && playing) {
    const Cell cell = *ball->hangingCell;
    ball->GetNode().SetLocalPosition(BubbleMatrixControllerHelper::PositionForCell(cell, m_geometry).XY());
    comboScore = 0;
    isActiveCombo = false;
    // A cell the board cannot hold: the ball pops instead of floating there.
    if (!HangBubble(*ball, cell, false)) ball->ShowPop();
  } else if (ball->takenIn && playing) {
    // The bubble that took it in shows the ball going in; this one just leaves (counted as
    // gone, as a popped ball is).
    IncTotalBallDestroyed();
    ball->RecycleSelf();
  } else {
    // It pops with its cluster (the rules publish the members' pops), or the level ended.
    ball->ShowPop();
    if (ball->landingCell && playing) IncCombo(ball->GetNode().LocalPosition());
  }
  if (CannonSession* cannon = CannonSession::Instance()) cannon->MyResetShot();
}

void BubbleController::TakeOff(BaseBubble& bubble) {
  if (bubble.Avatar) bubble.Avatar->SetSortingLayer(kAvatarLayerDefault);
  if (m_matrix && m_matrix->GetBubble(bubble.GetMatrixPos().row, bubble.GetMatrixPos().column) == &bubble)
    m_matrix->Remove(bubble.GetMatrixPos());
  std::erase(m_bubblesList, &bubble);
  bubble.IsHanging = false;
}

void BubbleController::Present(const GameEvent& event) {
  if (const auto* popped = std::get_if<events::Popped>(&event)) {
    if (BaseBubble* bubble = BubbleAt(popped->cell)) {
      TakeOff(*bubble);
      ++lastShot.popped;
      bubble->ShowPop();
    }
  } else if (const auto* dropped = std::get_if<events::Dropped>(&event)) {
    if (BaseBubble* bubble = BubbleAt(dropped->cell)) {
      TakeOff(*bubble);
      ++lastShot.dropped;
      bubble->ShowDrop(1.0f, nullptr);
    }
  }
}

void BubbleController::DestroyBubbleAtCell(int row, int column, bool explode, bool selfKill) {
  if (!m_matrix) return;
  if (BoardBubble* found = m_matrix->GetBubble(row, column))
    DestroyBubble(AsBubble(found), explode, selfKill, false, 0.0f, 1.0f, nullptr);
}

void BubbleController::CheckToMoveDownAllRowLater() {
  eng::Invoke(*this, "CheckToMoveDownAllRow", kMoveDownDelay, [this] { CheckToMoveDownAllRow(); });
}

void BubbleController::DestroyCluster(const std::vector<BaseBubble*>& cluster, bool explodes,
                                      bool dropByConnectionCheck, const std::vector<BubbleType>& exceptTypes,
                                      const std::string& explosionType, float dropForce,
                                      eng::Node* dropFromObject) {
  for (std::size_t i = 0; i < cluster.size(); ++i) {
    BaseBubble* member = cluster[i];
    const BubbleType type = member->GetDataType();
    if (std::find(exceptTypes.begin(), exceptTypes.end(), type) != exceptTypes.end()) continue;
    if (!explosionType.empty()) member->Explosions.push_back(explosionType);
    if (Triggers(type)) {
      member->ActiveExplode(false);
    } else if (IsRowBomb(type)) {
      const int row = member->GetMatrixPos().row;
      member->ActiveExplode(false);
      CoCheckToMoveDown(row);
    } else {
      DestroyBubble(member, explodes, true, dropByConnectionCheck,
                    static_cast<float>(i) * clusterExplodeDelay, dropForce, dropFromObject);
    }
  }
}

void BubbleController::DestroyNeighbors(Cell cell, int range, bool explode,
                                        const std::vector<BubbleType>& exceptTypes,
                                        const std::string& explosionType, float dropForce,
                                        eng::Node* dropFromObject) {
  if (!m_matrix) return;
  DestroyCluster(AsBubbles(m_matrix->GetNeighbors(cell, range)), explode, false, exceptTypes, explosionType,
                 dropForce, dropFromObject);
}

void BubbleController::DestroyClusterBomb(const std::vector<BaseBubble*>& cluster) {
  for (std::size_t i = 0; i < cluster.size(); ++i) {
    BaseBubble* member = cluster[i];
    if (!member->IsHanging) continue;
    const BubbleType type = member->GetDataType();
    if (Triggers(type) || IsRowBomb(type))
      member->ActiveExplode(false);
    else
      DestroyBubble(member, true, true, false, static_cast<float>(i) * clusterExplodeDelay, 1.0f, nullptr);
  }
}

void BubbleController::DestroyNeighborsBomb(Cell cell, int range) {
  if (m_matrix) DestroyClusterBomb(AsBubbles(m_matrix->GetNeighbors(cell, range)));
}

void BubbleController::DestroyClusterHorizontal(const std::vector<BaseBubble*>& cluster, bool explodes,
                                                bool dropByConnectionCheck,
                                                const std::vector<BubbleType>& exceptTypes,
                                                const std::string& explosionType, float dropForce,
                                                eng::Node* dropFromObject) {
  // Like DestroyCluster; ice and magic bricks go the ordinary way here.
  DestroyCluster(cluster, explodes, dropByConnectionCheck, exceptTypes, explosionType, dropForce,
                 dropFromObject);
}

void BubbleController::DestroyClusterHorizontal(int row) {
  if (!m_matrix) return;
  DestroyClusterHorizontal(AsBubbles(m_matrix->GetBubbleRow(row)), true, false, {},
                           BaseBubble::kDefaultExplosion, 1.0f, nullptr);
  CheckToMoveDownAllRowLater();
}

void BubbleController::DestroyClusterByColor(BubbleColor color) {
  const float top = GetWorldTopBorderY();
  int n = 0;
  for (std::size_t i = 0; i < m_bubblesList.size();) {
    BaseBubble* bubble = m_bubblesList[i];
    const bool qualifies = bubble->WorldPosition2D().y <= top && bubble->IsHanging &&
                           IsColorCarrying(bubble->GetDataType()) && bubble->GetColor() == color;
    if (!qualifies) {
      ++i;
      continue;
    }
    std::erase(bubble->Explosions, std::string(BaseBubble::kDefaultExplosion));
    bubble->Explosions.emplace_back("effect_flower_blow");
    DestroyBubble(bubble, true, true, false, static_cast<float>(n) * clusterExplodeDelay, 1.0f, nullptr);
    ++n;
    // The destroyed bubble left the list; the next one is at the same index.
  }
  CheckToMoveDownAllRowLater();
}

void BubbleController::IncTotalBallDestroyed() {
  if (usePowerBarCounter)
    IncTotalBallDestroyedPowerBar();
  else
    IncTotalBallDestroyedClassic();
}

void BubbleController::IncTotalBallDestroyedClassic() {
  GameSession* session = GameSession::Instance();
  const int total = session ? session->TotalBallInLevel() : 0;
  totalBallDestroyed += 1;
  // Every third of the board earns a special ball in a random slot (at once on a tiny board).
  if (totalBallDestroyed >= total / 3) {
    totalBallDestroyed = 0;
    if (session) session->SetAvailablePowerBall(true);
    PublishGameEvent(events::Star{RulesRandom().Range(0, kPowerSlots)});
    PublishGameEvent(events::Sound{SoundCue::PowerUpFull});
  }
  if (!isPlayingSoundFillEff) eng::StartRoutine(*this, CoPlaySoundFill());
  const float fill =
      total > 0 ? static_cast<float>(totalBallDestroyed * 3) / static_cast<float>(total) : 1.0f;
  PublishGameEvent(events::PowerFill{std::min(fill, 1.0f)});
}

void BubbleController::IncTotalBallDestroyedPowerBar() {
  GameSession* session = GameSession::Instance();
  const int total = session ? session->TotalBallInLevel() : 0;
  const bool wasAvailable = session && session->IsAvailablePowerBall();
  totalBallDestroyed += 1;
  // A third of the board fills the bar.
  if (totalBallDestroyed >= total / 3) {
    if (!wasAvailable) PublishGameEvent(events::Sound{SoundCue::PowerUpFull});
    if (session) session->SetAvailablePowerBall(true);
  }
  if (!isPlayingSoundFillEff && !(session && session->IsAvailablePowerBall()))
    eng::StartRoutine(*this, CoPlaySoundFill());
  // The power-ball flow empties it again.
  float fill = total > 0 ? static_cast<float>(totalBallDestroyed * 3) / static_cast<float>(total) : 1.0f;
  if (fill >= 1.0f) {
    PublishGameEvent(events::PowerFull{});
    fill = 1.0f;
  }
  PublishGameEvent(events::PowerFill{fill});
}

eng::Routine BubbleController::CoPlaySoundFill() {
  isPlayingSoundFillEff = true;
  const GameSession* session = GameSession::Instance();
  if (!(session && session->IsAvailablePowerBall())) PublishGameEvent(events::Sound{SoundCue::PowerUpFill});
  co_await eng::Wait(kFillSoundSeconds);
  isPlayingSoundFillEff = false;
}

void BubbleController::ActiveCombo(bool flag) {
  isActiveCombo = flag;
  if (!flag) comboScore = 0;
}

void BubbleController::IncCombo(eng::Vec2 position) {
  if (!isActiveCombo) return;
  comboScore += 1;
  PublishGameEvent(events::Combo{comboScore, AsBoardPoint(position)});
}
