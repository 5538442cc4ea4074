#include "bubbles/bubble_controller.hpp"

#include <algorithm>

#include "board/bubble_matrix_controller_helper.hpp"
#include "bubbles/game_events.hpp"
#include "bubbles/game_session.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/random.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"
#include "levels/xml_level.hpp"
#include "player/constants.hpp"
#include "player/global.hpp"

namespace {
bool IsColorCarrying(BubbleType type) {
  return type == BubbleType::Color || type == BubbleType::ColorIce || type == BubbleType::MagicBrick;
}

void SetAvatarLayer(BaseBubble& bubble, int layer) {
  if (bubble.Avatar) bubble.Avatar->SetSortingLayer(layer);
}
}  // namespace

BubbleController::BubbleController() { s_instance = this; }

BubbleController::~BubbleController() {
  if (s_instance == this) s_instance = nullptr;
}

void BubbleController::Awake() {
  // With 11 columns the outermost cell centres are at +-5 cells; the walls stand just outside.
  if (borderLeft) borderLeft->SetLocalPosition({-5.6f * cellSize, 0.0f});
  if (borderRight) borderRight->SetLocalPosition({5.6f * cellSize, 0.0f});
}

void BubbleController::SetUpLevel(const XMLLevel& level) {
  // A new matrix and an empty board.
  initRows = level.Rows;
  columns = level.Columns;
  m_matrix = std::make_unique<BubbleMatrix>(columns, *this);
  m_bubblesList.clear();
  // The grid's measurements.
  m_geometry = BubbleMatrixGeometry{};
  m_geometry.depth = 0.0f;
  m_geometry.topBorder = topBorder;
  m_geometry.Rows = initRows;
  m_geometry.Columns = columns;
  m_geometry.CellSize = cellSize;
  m_geometry.AnchorPoint = GetTopBorderY();
  m_geometry.RowsOnScreen = rowsOnScreen;
  m_geometry.CellOffsetY = cellOffsetY;
  // The top border value.
  topBorder = Constants::ScreenResolution.y * 0.5f - topOffset;
  // The level's lists.
  listWarpBalls.clear();
  listColorsOnStage.clear();
  // The tiles, in file order.
  for (const XMLTile& tile : level.Tiles) {
    BaseBubble* bubble = SpawnBubbleOfType(static_cast<BubbleType>(tile.ID), false);
    if (!bubble) continue;
    const BubbleType type = bubble->GetDataType();
    if (type == BubbleType::Color || type == BubbleType::ColorIce) {
      const auto color = static_cast<BubbleColor>(tile.Color);
      bubble->SetColor(color);
      if (std::find(listColorsOnStage.begin(), listColorsOnStage.end(), color) == listColorsOnStage.end())
        listColorsOnStage.push_back(color);
    }
    if (!ArrangeBubbleCell(*bubble, tile.X, tile.Y, false)) {
      // Checked levels never get here; a tile off the grid must not leave a stray object.
      if (type == BubbleType::Target) {
        if (GameSession* session = GameSession::Instance()) session->UpdateTargetBall(-1);
      }
      bubble->RecycleSelf();
      continue;
    }
    if (type == BubbleType::Warp) listWarpBalls.push_back(bubble);
  }
  // The game counts what the board holds.
  if (GameSession* session = GameSession::Instance())
    session->SetTotalBallInLevel(static_cast<int>(m_bubblesList.size()));
  ChangeColorAllWarpBalls();
  // The container and the top border that travels with it.
  PositionContainer();
  // Colliders stay off until the stage is in view.
  listCanShot.clear();
}

void BubbleController::PositionContainer() {
  if (!spawnField) return;
  const float d = m_geometry.RowPitch();
  const int farthest = m_matrix->FarthestRow();
  const int k =
      rowsOnScreen > farthest + 1 ? rowsOnScreen - initRows : m_matrix->AnchorRow() + farthest - initRows + 1;
  spawnField->SetLocalPosition({0.0f, d * static_cast<float>(k)});
  // The marker child sits on the top edge of row 0 of this level's grid.
  eng::Node* gridTop = spawnField->ChildCount() > 0 ? spawnField->Child(0) : nullptr;
  if (gridTop) gridTop->SetLocalPosition({0.0f, m_geometry.SpawnStartY() + d * static_cast<float>(initRows)});
  SpawnFieldTopPosY = d * static_cast<float>(k) + (gridTop ? gridTop->LocalPosition().y : 0.0f);
  if (borderTop) {
    if (borderTop->Parent() == spawnField) borderTop->SetParent(spawnField->Parent(), false);
    borderTop->SetLocalPosition({0.0f, SpawnFieldTopPosY + 0.5f * cellSize});
    borderTop->SetParent(spawnField, true);
    borderTop->SetAsLastSibling();
  }
}

BaseBubble* BubbleController::SpawnBubbleOfType(BubbleType type, bool isOnCannonBase) {
  // From the kind's pool, at the cannon or on the board.
  eng::Node* parent = isOnCannonBase ? cannonStorage : spawnField;
  eng::Node* node = SpawnPooled(std::string(BubbleTypeName(type)), parent);
  BaseBubble* bubble = node ? node->GetComponent<BaseBubble>() : nullptr;
  if (!bubble) {
    eng::Log::Error("no pooled bubble of kind " + std::string(BubbleTypeName(type)));
    if (node) Recycle(*node);
    return nullptr;
  }
  // Its layer; a target on the board is one more to free.
  node->SetLayer(isOnCannonBase ? kLayerCannonBase : kLayerHanging);
  if (!isOnCannonBase && type == BubbleType::Target) {
    if (GameSession* session = GameSession::Instance()) session->UpdateTargetBall(1);
  }
  // Not flying; hanging when on the board.
  bubble->IsMoving = false;
  bubble->IsHanging = !isOnCannonBase;
  SetAvatarLayer(*bubble, isOnCannonBase ? kAvatarLayerDefault : kAvatarLayerHangingChild);
  // A fresh life.
  node->SetLocalRotation(0.0f);
  bubble->SetUpData(BaseBubbleData{}, false);
  bubble->SetType(type);
  bubble->SetUpPos(kOffBoard);
  bubble->Radius = m_geometry.CellSize;
  return bubble;
}

bool BubbleController::ArrangeBubbleCell(BaseBubble& bubble, int x, int y, bool /*init*/) {
  // Every bubble placed this way is part of a set-up and never moves the view.
  const BoardVec3 p = BubbleMatrixControllerHelper::PositionForCell({x, y}, m_geometry);
  bubble.GetNode().SetLocalPosition({p.x, p.y});
  return HangBubble(bubble, {x, y}, true);
}

bool BubbleController::HangBubble(BaseBubble& bubble, Cell cell, bool isInit) {
  if (!m_matrix || !m_matrix->Insert(&bubble, cell.row, cell.column, true, isInit)) return false;
  bubble.IsHanging = true;
  bubble.GetNode().SetLayer(kLayerHanging);
  SetAvatarLayer(bubble, kAvatarLayerHangingChild);
  if (std::find(m_bubblesList.begin(), m_bubblesList.end(), &bubble) == m_bubblesList.end())
    m_bubblesList.push_back(&bubble);
  return true;
}

void BubbleController::CollectBubble(BaseBubble& bubble) {
  if (spawnField) bubble.GetNode().SetParent(spawnField, true);
}

void BubbleController::SetCameraDistance() {
  GameSession* session = GameSession::Instance();
  eng::Node* camera = session ? session->CameraGame() : nullptr;
  if (spawnField && camera) cameraDistance = spawnField->LocalPosition().y - camera->LocalPosition().y;
}

float BubbleController::GetTopBorderY() const { return anchor ? anchor->LocalPosition().y : 0.0f; }

float BubbleController::GetWorldTopBorderY() const { return anchor ? anchor->Position().y : 0.0f; }

::BoardPoint BubbleController::BoardPoint(eng::Vec2 world) const {
  return AsBoardPoint(spawnField ? spawnField->InverseTransformPoint(world) : world);
}

eng::Vec2 BubbleController::WorldPoint(::BoardPoint point) const {
  const eng::Vec2 local{point.x, point.y};
  return spawnField ? spawnField->TransformPoint(local) : local;
}

ShotBounds BubbleController::Bounds() const {
  const float wall = kWallFaceCells * cellSize;
  return {-wall, wall, m_geometry.SpawnStartY() + m_geometry.RowPitch() * static_cast<float>(initRows)};
}

ShotPath BubbleController::TraceShot(eng::Vec2 worldStart, ::BoardPoint direction, float maxLength) const {
  ShotSetup setup;
  setup.start = BoardPoint(worldStart);
  setup.direction = direction;
  setup.bounds = Bounds();
  setup.ballRadius = kShotRadius;
  setup.bubbleRadius = BaseBubble::kHangingRadius;
  setup.maxLength = maxLength;
  return ::TraceShot(setup, *m_matrix, m_geometry);
}

BaseBubble* BubbleController::BubbleAt(Cell cell) const {
  return m_matrix ? AsBubble(m_matrix->GetBubble(cell.row, cell.column)) : nullptr;
}

int BubbleController::RowsOnScreenFix() const {
  return m_matrix ? std::min(rowsOnScreen, m_matrix->FarthestRow() + 1) : rowsOnScreen;
}

bool BubbleController::CheckNoMoreBubbleOnStage() const {
  eng::Log::Info("num bubble " + std::to_string(m_bubblesList.size()));
  return m_bubblesList.empty();
}

bool BubbleController::HasColorBubble() const {
  return std::any_of(m_bubblesList.begin(), m_bubblesList.end(),
                     [](const BaseBubble* b) { return IsColorCarrying(b->GetDataType()); });
}

int BubbleController::CurrentLevel() const { return Global::Level; }

void BubbleController::ChangeColorAllWarpBalls() {
  // Warp bubbles that left the board drop out of the list; the colour change itself is the
  // warp kind's, which is not on the board yet (warp tiles carry the base behaviour for now).
  std::erase_if(listWarpBalls, [](const BaseBubble* b) { return !b->IsHanging; });
}

void BubbleController::DestroyBubble(BaseBubble* bubble, bool explodes, bool selfKill, bool dropByChecking,
                                     float effectDelay, float dropForce, eng::Node* dropFromObject) {
  // Only a live bubble.
  if (!bubble || !bubble->IsLive()) return;
  // Out of the physics and back to the default picture layer.
  SetAvatarLayer(*bubble, kAvatarLayerDefault);
  // Off the model and the board list.
  // Only its own cell: a shot that never hung may name a cell another bubble took meanwhile.
  if (m_matrix && m_matrix->GetBubble(bubble->GetMatrixPos().row, bubble->GetMatrixPos().column) == bubble) {
    m_matrix->Remove(bubble->GetMatrixPos());
    if (GameSession* session = GameSession::Instance()) session->TakenByScene(bubble->GetMatrixPos());
  }
  std::erase(m_bubblesList, bubble);
  // The kill does the scoring, the target count, the falling copy and the follow-up check.
  if (selfKill && bubble->IsHanging) ++(explodes ? lastShot.popped : lastShot.dropped);
  if (selfKill) bubble->Kill(explodes, effectDelay, dropForce, dropFromObject, dropByChecking);
  bubble->IsHanging = false;
}

void BubbleController::CheckBubbleConnections(Cell cell) {
  if (!m_matrix) return;
  const std::vector<BoardBubble*> isolated = m_matrix->GetIsolatedBubbles(cell);
  for (std::size_t i = 0; i < isolated.size(); ++i) {
    BaseBubble* bubble = AsBubble(isolated[i]);
    if (bubble->IsHanging)
      DestroyBubble(bubble, false, true, false, static_cast<float>(i) * clusterExplodeDelay, 1.0f, nullptr);
  }
}

void BubbleController::DestroyAllTheRest() { eng::StartRoutine(*this, CoDestroyAllTheRest()); }

eng::Routine BubbleController::CoDestroyAllTheRest() {
  co_await eng::Wait(0.25f);
  while (!m_bubblesList.empty()) {
    BaseBubble* first = m_bubblesList.front();
    DestroyBubble(first, false, true, true, 0.0f, 1.0f, nullptr);
    // A bubble that could not be taken (already gone) must not stall the loop.
    std::erase(m_bubblesList, first);
  }
}

void BubbleController::ShowBubbleSpamEffect(int bubblesLeft, std::function<void()> callback) {
  eng::StartRoutine(*this, CoBubbleSpam(bubblesLeft, std::move(callback)));
}

eng::Routine BubbleController::CoBubbleSpam(int bubblesLeft, std::function<void()> callback) {
  eng::Random& random = eng::Random::Shared();
  const int numRands = random.Range(10, 19);
  const eng::Vec2 size = Constants::ScreenResolution;  // the board container covers the screen
  auto launch = [&](int spent) {
    BaseBubble* ball = SpawnBubbleOfType(BubbleType::Color, true);
    if (!ball) return;
    eng::Node& node = ball->GetNode();
    if (cannonBulletBase) node.SetPosition(cannonBulletBase->Position());
    node.SetLocalPosition(node.LocalPosition() - eng::Vec2{0.0f, 300.0f});
    ball->SetUpData(BaseBubbleData{}, false);
    ball->SetType(BubbleType::Color);
    ball->SetColor(static_cast<BubbleColor>(kBubbleColorExcludeYellowValues[static_cast<std::size_t>(
        random.Range(1, static_cast<int>(kBubbleColorExcludeYellowValues.size())))]));
    ball->IsHanging = false;
    const eng::Vec2 target{size.x / 2.5f - random.Range(0.0f, 2.0f * size.x / 2.5f),
                           random.Range(size.y / 2.5f, 2.0f * size.y / 2.5f)};
    FlySpamBall(*ball, target);
    ball->OnShotEffect();
    if (spent > 0) {
      if (GameSession* session = GameSession::Instance()) session->UpdateCurrentBall(-spent);
    }
    PublishGameEvent(events::Sound{SoundCue::CompleteBallShot});
  };
  // One ball for every shot the player had left, 0.1 s apart, as many as the rules burst (the
  // last spends the rest).
  const int shown = std::min(bubblesLeft, BoardLayout::kSumUpBursts);
  for (int i = 0; i < shown; ++i) {
    launch(i + 1 < shown ? 1 : bubblesLeft - i);
    co_await eng::Wait(0.1f);
  }
  // A few more for the show.
  for (int i = 0; i < numRands; ++i) {
    launch(0);
    co_await eng::Wait(0.1f);
  }
  co_await eng::Wait(0.7f);
  if (callback) callback();
}

void BubbleController::FlySpamBall(BaseBubble& ball, eng::Vec2 target) {
  // Flies to its place over 0.4 s, then bursts (the rules score it then).
  eng::LocalMoveTo(ball.GetNode(), target, 0.4f).OnComplete([this, &ball] {
    eng::Node& node = ball.GetNode();
    if (eng::Node* effect = SpawnPooled(BaseBubble::kDefaultExplosion, node.Parent()))
      effect->SetPosition(node.Position());
    ball.KillWhenEndGame();
    PublishGameEvent(events::Sound{SoundCue::CompleteBallX});
  });
}

eng::Node* BubbleController::SpawnPooled(const std::string& name, eng::Node* parent) {
  eng::PoolSystem& pools = eng::Pools();
  if (!pools.HasPool(name)) return nullptr;
  return pools.Spawn(name, parent);
}

void BubbleController::Recycle(eng::Node& node) { eng::Pools().Recycle(node); }
