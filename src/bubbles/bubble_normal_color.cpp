#include "bubbles/bubble_normal_color.hpp"

#include <algorithm>
#include <optional>

#include "board/bubble_matrix_controller_helper.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/cannon_session.hpp"
#include "bubbles/game_events.hpp"
#include "bubbles/game_session.hpp"
#include "bubbles/world_units.hpp"
#include "engine/core/node.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"
#include "player/constants.hpp"
#include "rules/shot_path.hpp"

namespace {
BubbleController* Board() { return BubbleController::Instance(); }

void ResetShot() {
  if (CannonSession* cannon = CannonSession::Instance()) cannon->myResetShot();
}

bool IsPlaying() {
  const GameSession* session = GameSession::Instance();
  return !session || session->State() == GameState::Playing;
}

// Kinds that never react to a ball stopping beside them.
bool IsPlainKind(BubbleType type) {
  return type == BubbleType::Color || type == BubbleType::ColorIce || type == BubbleType::Bubble ||
         type == BubbleType::Target;
}

void RemoveFromWarpList(BubbleController& board, const std::vector<BaseBubble*>& cluster) {
  std::erase_if(board.listWarpBalls, [&](const BaseBubble* warp) {
    return std::find(cluster.begin(), cluster.end(), warp) != cluster.end();
  });
}

std::vector<BaseBubble*> AsBubbles(const std::vector<BoardBubble*>& found) {
  std::vector<BaseBubble*> bubbles;
  bubbles.reserve(found.size());
  for (BoardBubble* b : found) bubbles.push_back(BubbleController::AsBubble(b));
  return bubbles;
}
}  // namespace

eng::Color BubbleNormalColor::TintFor(BubbleColor c) {
  switch (c) {
    case BubbleColor::Red:
      return {1.0f, 0.0f, 0.0f, 1.0f};
    case BubbleColor::Blue:
      return {0.0f, 0.0f, 1.0f, 1.0f};
    case BubbleColor::Green:
      return {0.0f, 1.0f, 0.0f, 1.0f};
    case BubbleColor::Cyan:
      return {0.0f, 1.0f, 1.0f, 1.0f};
    case BubbleColor::Orange:
      return {1.0f, 165.0f / 255.0f, 0.0f, 1.0f};
    case BubbleColor::Purple:
      return {128.0f / 255.0f, 0.0f, 128.0f / 255.0f, 1.0f};
    default:
      return eng::Color::White();
  }
}

void BubbleNormalColor::SetUpData(const BaseBubbleData& record, bool /*willReplaceExplosion*/) {
  // The normal pop effect is always listed.
  BaseBubble::SetUpData(record, false);
  HitSpecial = false;
  hitTarget = nullptr;
  neighbors.clear();
}

void BubbleNormalColor::SetColor(BubbleColor c) {
  BaseBubble::SetColor(c);
  color = TintFor(c);
}

void BubbleNormalColor::OnExplodeEffect() {
  for (eng::Node* effect : explodeEffects) {
    if (effect) effect->SetActive(true);
  }
  BubbleController* board = Board();
  if (!board) return;
  for (const std::string& name : Explosions) {
    eng::Node* effect = board->SpawnPooled(name, GetNode().Parent());
    if (!effect) continue;
    effect->SetLocalPosition(GetNode().LocalPosition());
    if (auto* burst = effect->GetComponent<eng::ParticleBurst>()) burst->Settings().startColor = color;
  }
  PublishGameEvent(events::Sound{SoundCue::BallPop});
}

std::optional<Cell> BubbleNormalColor::FreeCellNear(Cell cell) const {
  const BubbleController* board = Board();
  const eng::Vec2 here = GetNode().LocalPosition();
  return ::FreeCellNear(cell, {here.x, here.y}, board->Matrix(), board->Geometry());
}

void BubbleNormalColor::OnTargetCollision(BaseBubble* target) {
  BubbleController* board = Board();
  // 1. Only a flying ball stops.
  if (!IsMoving || !board || !board->HasMatrix()) return;
  IsMoving = false;
  // 2. It joins the board's space.
  board->CollectBubble(*this);
  if (onShotEffects) onShotEffects->SetActive(false);
  hitTarget = target;
  m_hitTargetCell = target ? target->GetMatrixPos() : Cell{};
  // 3. The cell.
  Cell cell;
  if (target) {
    cell = BubbleMatrixControllerHelper::CellForCollision2(WorldPosition2D(), *target, board->Matrix(),
                                                           board->Geometry());
  } else {
    cell = BubbleMatrixControllerHelper::CellForPosition(GetNode().LocalPosition(), board->Geometry());
  }
  const std::optional<Cell> free = FreeCellNear(cell);
  if (!free) {
    // Nowhere to go: the ball pops rather than take a bubble's place.
    PopAlone();
    ResetShot();
    return;
  }
  cell = *free;
  bubbleMatrixPos = cell;
  board->lastShot.landed = true;
  board->lastShot.landing = cell;
  PublishGameEvent(events::Landed{cell, GetDataType(), GetColor(), board->SinceShot()});
  // 4. No spin; the record carries the cell.
  GetNode().SetLocalRotation(0.0f);
  SetUpPos(cell);
  // 5. Who is around, and the cluster the ball would make.
  neighbors = AsBubbles(board->Matrix().GetNeighbors(cell, 1));
  std::vector<BaseBubble*> cluster = AsBubbles(board->Matrix().GetColorCluster(this));
  // 6.
  const eng::Vec2 p = BubbleMatrixControllerHelper::PositionForCell(cell, board->Geometry()).XY();
  // 7. An iron neighbour decides everything.
  for (BaseBubble* neighbour : neighbors) {
    if (!neighbour->IsHanging || neighbour->GetDataType() != BubbleType::Iron) continue;
    eng::Handle<eng::Node> iron = neighbour->GetNode().GetHandle();
    eng::LocalMoveTo(GetNode(), p, kSettleSeconds).OnComplete([this, neighbour, iron] {
      if (iron.Get() && neighbour->IsHanging) neighbour->OnHit(this);
    });
    return;
  }
  // 8. The ripple, the snap, the jolt toward what it hit, and the cluster test a moment later.
  board->listBubblesEffSpring = {this};
  const eng::Vec2 here = WorldPosition2D();
  checkRoundConnectEffSpring(here, here);
  GetNode().SetLocalPosition(p);
  if (target) EffectSpring((WorldPosition2D() - target->WorldPosition2D()) * (-160.0f / kWorldUnit));
  eng::StartRoutine(*this, CoSettle(std::move(cluster)));
}

eng::Routine BubbleNormalColor::CoSettle(std::vector<BaseBubble*> cluster) {
  co_await eng::Wait(kSettleSeconds);
  if (static_cast<int>(cluster.size()) >= kMinClusterToPop)
    Pop(cluster);
  else
    TurnToHanging();
}

void BubbleNormalColor::Pop(const std::vector<BaseBubble*>& cluster) {
  BubbleController* board = Board();
  if (!board) return;
  // 1. The ball itself pops without an isolation check of its own (it never hung).
  board->DestroyBubble(this, true, true, true, 0.0f, 1.0f, nullptr);
  // 2-3. The other members pop one by one; then what they held falls.
  RemoveFromWarpList(*board, cluster);
  board->DestroyCluster2(cluster, true, false);
  // 4. Special neighbours hear of it.
  for (BaseBubble* neighbour : neighbors) {
    if (neighbour->IsHanging && !IsPlainKind(neighbour->GetDataType())) neighbour->OnHit(this);
  }
  // 5-6.
  board->incCombo(GetNode().LocalPosition());
  ResetShot();
}

void BubbleNormalColor::PopAlone() {
  if (BubbleController* board = Board()) board->DestroyBubble(this, true, true, false, 0.0f, 1.0f, nullptr);
}

void BubbleNormalColor::TurnToHanging() {
  BubbleController* board = Board();
  if (!board) return;
  // 1. Already part of the board, or the level is over: the ball pops.
  if (IsHanging || !IsPlaying()) {
    PopAlone();
    ResetShot();
    return;
  }
  // 2. A special neighbour takes charge of the ball.
  for (BaseBubble* neighbour : neighbors) {
    if (!neighbour->IsHanging || IsPlainKind(neighbour->GetDataType())) continue;
    neighbour->OnHit(this);
    HitSpecial = true;
  }
  // 3. Otherwise the cluster test again (the board may have changed meanwhile), and hang.
  if (!HitSpecial) {
    const std::vector<BaseBubble*> cluster = AsBubbles(board->Matrix().GetColorCluster(this));
    if (static_cast<int>(cluster.size()) >= kMinClusterToPop) {
      PopAlone();
      RemoveFromWarpList(*board, cluster);
      board->DestroyCluster2(cluster, false, false);
    } else {
      board->comboScore = 0;
      board->isActiveCombo = false;
      // Another shot may have hung in this cell meanwhile: take a free one beside it.
      const std::optional<Cell> free = FreeCellNear(bubbleMatrixPos);
      if (free && *free != bubbleMatrixPos) {
        bubbleMatrixPos = *free;
        GetNode().SetLocalPosition(
            BubbleMatrixControllerHelper::PositionForCell(*free, board->Geometry()).XY());
      }
      if (free) board->HangBubble(*this, bubbleMatrixPos, false);
      // Walled in, or a cell the board cannot hold: the ball pops instead of floating there.
      if (!IsHanging)
        PopAlone();
      else
        eng::StartRoutine(*this, coCheckHitTargetIsNull());
    }
  }
  // 4.
  ResetShot();
}

bool BubbleNormalColor::IsHitTargetGone() const {
  // Pooled objects live again under the same identity, so "gone" means: no longer the bubble
  // hanging at the cell it was hit at.
  const BubbleController* board = Board();
  if (!hitTarget || !board || !board->HasMatrix()) return false;
  if (hitTarget->GetNode().Tag().find(Constants::Tag::Bubble) == std::string::npos) return false;
  if (!hitTarget->GetNode().ActiveInHierarchy() || !hitTarget->IsHanging) return true;
  BubbleMatrix& matrix = const_cast<BubbleController*>(board)->Matrix();
  return matrix.GetBubble(m_hitTargetCell.row, m_hitTargetCell.column) != hitTarget;
}

eng::Routine BubbleNormalColor::coCheckHitTargetIsNull() {
  co_await eng::Wait(kHitTargetCheckSeconds);
  if (IsHitTargetGone()) PopAlone();
}

void BubbleNormalColor::checkWithBubbleMagic(BaseBubble* /*target*/) {
  BubbleController* board = Board();
  if (!board || !board->HasMatrix()) return;
  const std::vector<BaseBubble*> cluster = AsBubbles(board->Matrix().GetColorCluster(this));
  if (static_cast<int>(cluster.size()) < kMinClusterToPop) {
    board->comboScore = 0;
    board->isActiveCombo = false;
    eng::StartRoutine(*this, coHanging());
  } else {
    board->DestroyCluster2(cluster, false, false);
  }
}

eng::Routine BubbleNormalColor::coHanging() {
  co_await eng::Wait(kMagicHangSeconds);
  if (BubbleController* board = Board()) board->HangBubble(*this, bubbleMatrixPos, false);
}
