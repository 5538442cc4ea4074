#include "ui/flow/touch_pad_select_level.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "player/data_controller.hpp"
#include "player/pref_keys.hpp"
#include "ui/flow/level_node.hpp"
#include "ui/flow/map_ui_manager.hpp"
#include "ui/flow/playable_levels.hpp"

namespace {
constexpr long long kCycleHeight = 1644 + 3 * 1972;
constexpr int kCycleLevels = 13 + 13 + 12 + 12;
// A drag event older than this at the release means the finger stood still: no coasting.
constexpr long long kFlickSteps = 3;
// The most a check moves the map by while bringing the marker to the middle, so every piece
// it passes gets laid out on the way.
constexpr float kCentringStride = 400.0f;
// Pieces this far outside the view are not drawn.
constexpr float kViewMargin = 120.0f;

int CurrentLevel() { return std::max(1, DataController::Instance().Player.CurrentLevel); }
}  // namespace

long long TouchPadSelectLevel::PieceBottom(int piece) {
  long long bottom = static_cast<long long>(piece / 4) * kCycleHeight;
  for (int k = 0; k < piece % 4; ++k) bottom += PieceHeight(k);
  return bottom;
}

int TouchPadSelectLevel::FirstLevel(int piece) {
  int first = (piece / 4) * kCycleLevels + 1;
  for (int k = 0; k < piece % 4; ++k) first += PieceNodes(k);
  return first;
}

int TouchPadSelectLevel::PieceOfLevel(int level) {
  const int before = std::max(level, 1) - 1;
  int piece = (before / kCycleLevels) * 4;
  int rest = before % kCycleLevels;
  while (rest >= PieceNodes(piece)) rest -= PieceNodes(piece++);
  return piece;
}

int TouchPadSelectLevel::PieceIndexOf(float offset) {
  const double height = std::fabs(static_cast<double>(offset));
  int piece = static_cast<int>(height / static_cast<double>(kCycleHeight)) * 4;
  while (height > static_cast<double>(PieceBottom(piece + 1))) ++piece;
  // Exactly on a boundary the lower piece holds it; the cycle count may have overshot it.
  while (piece > 0 && height <= static_cast<double>(PieceBottom(piece))) --piece;
  return piece;
}

float TouchPadSelectLevel::Offset() const { return map->AnchoredPosition().y; }

void TouchPadSelectLevel::Awake() {
  if (level1) posLevel1 = level1->AnchoredPosition();
}

void TouchPadSelectLevel::Start() {
  const int current = CurrentLevel();
  const int piece = PieceOfLevel(current);
  if (current < 60) eng::StartRoutine(*this, CoSetPosLevel1());
  topIndex = 3;
  bottomIndex = 0;
  for (int k = 0; k < 4; ++k) PlacePiece(k);
  StackPieces();
  MoveToCurrentIndexMap(piece);
}

eng::Routine TouchPadSelectLevel::CoSetPosLevel1() {
  co_await eng::NextFrame();
  if (level1) level1->SetAnchoredPosition(posLevel1 + kLevel1Shift);
}

void TouchPadSelectLevel::PlacePiece(int index) {
  eng::RectTransform& rect = *arrPieceMap[static_cast<std::size_t>(index % 4)];
  rect.SetAnchoredPosition({0.0f, static_cast<float>(PieceBottom(index))});
  UpdateNodeIndexPieceMap(rect, index);
}

void TouchPadSelectLevel::UpdateNodeIndexPieceMap(eng::RectTransform& rect, int index) {
  const int sum = FirstLevel(index) - 1;
  eng::Node& piece = rect.GetNode();
  if (level1 && level1->GetNode().Parent() == &piece)
    level1->SetAnchoredPosition(sum == 0 ? posLevel1 + kLevel1Shift : posLevel1);
  const int current = CurrentLevel();
  auto& prefs = eng::Prefs::Instance();
  for (std::size_t i = 1; i < piece.ChildCount(); ++i) {
    auto* node = piece.Child(i)->GetComponent<LevelNode>();
    if (!node) continue;
    const int level = sum + static_cast<int>(i);
    const int rate = prefs.GetInt(PrefKey::RateLevel(level), -1);
    node->SetUp(level, rate, level < current);
    node->RemoveListener();
    if (level == current && screen) screen->SetCharacterAvatar(node->GetNode().Position());
    if (level > current) {
      node->SetPlayable(true);  // locked, not missing: no lock mark on the levels still to come
      continue;
    }
    eng::Handle<LevelNode> handle(node);
    MapUIManagerUnLimitLevel* owner = screen;
    node->SetOnSelect([handle, owner] {
      if (LevelNode* n = handle.Get(); n && owner) owner->OnLevelSelect(n->Level, n->Rate);
    });
    node->SetPlayable(PlayableLevels::IsPlayable(level));
  }
}

void TouchPadSelectLevel::RecycleUp() {
  PlacePiece(topIndex + 1);
  ++topIndex;
  ++bottomIndex;
  StackPieces();
}

void TouchPadSelectLevel::RecycleDown() {
  PlacePiece(bottomIndex - 1);
  if (topIndex > 3) --topIndex;
  if (bottomIndex > 0) --bottomIndex;
  StackPieces();
}

// Lower pieces draw over higher ones, so the stars over a piece's top nodes are not hidden by
// the background of the piece above.
void TouchPadSelectLevel::StackPieces() {
  for (int k = topIndex; k >= bottomIndex; --k)
    arrPieceMap[static_cast<std::size_t>(k % 4)]->GetNode().SetSiblingIndex(topIndex - k);
}

void TouchPadSelectLevel::CheckPieces() {
  const int index = PieceIndexOf(Offset());
  if (index != lastIndex) {
    if (index >= topIndex) RecycleUp();
    if (index < bottomIndex) RecycleDown();
  }
  lastIndex = index;
}

void TouchPadSelectLevel::ScrollBy(float delta) {
  eng::Vec2 at = map->AnchoredPosition();
  at.y = std::min(0.0f, at.y + delta);
  map->SetAnchoredPosition(at);
  // One piece moves per check: a long jump takes a check per piece it passes.
  for (int i = 0; i < 4; ++i) {
    const int top = topIndex;
    CheckPieces();
    if (topIndex == top) break;
  }
  ShowVisiblePieces();
}

void TouchPadSelectLevel::ShowVisiblePieces() {
  const float bottom = -Offset() - kViewMargin;
  const float top = -Offset() + map->ParentRect().Size().y + kViewMargin;
  for (eng::RectTransform* piece : arrPieceMap) {
    const float from = piece->AnchoredPosition().y;
    const float to = from + piece->Size().y;
    piece->GetNode().SetActive(to >= bottom && from <= top);
  }
}

void TouchPadSelectLevel::MoveToCurrentIndexMap(int piece) {
  lastIndex = 0;
  for (int a = 0; a <= piece + 2; ++a) {
    if (a < topIndex) continue;
    RecycleUp();
    eng::Vec2 at = map->AnchoredPosition();
    at.y -= static_cast<float>(PieceHeight(a));
    map->SetAnchoredPosition(at);
  }
  lastIndex = PieceIndexOf(Offset());
  CentreMarker();
}

float TouchPadSelectLevel::MarkerHeight() const {
  const eng::Node* parent = map->GetNode().Parent();
  const eng::Vec2 world = characterLevel->Position();
  return parent ? parent->InverseTransformPoint(world).y : world.y;
}

// The marker comes to the middle of the view unless it stands in the lower half of the first
// piece, where the map starts at its bottom.
void TouchPadSelectLevel::CentreMarker() {
  if (characterLevel && characterLevel->LocalPosition().y >= static_cast<float>(heightBGArray[0] / 2)) {
    for (int i = 0; i < 64; ++i) {
      const float need = centreHeight - MarkerHeight();
      if (std::fabs(need) <= 0.5f) break;
      ScrollBy(std::clamp(need, -kCentringStride, kCentringStride));
      if (Offset() >= 0.0f && need > 0.0f) break;  // the start of the map: no lower
    }
  }
  ShowVisiblePieces();
}

void TouchPadSelectLevel::OnPointerDown(const eng::PointerEvent& event) {
  levelButton = {};
  lastPoint = lastPoint2 = event.position;
  isMoving = false;
  fY = 0.0f;
  m_travelled = false;
  m_lastMove = 0.0f;
  // The node right under the pad takes the press (its press animation).
  eng::Engine& engine = eng::Engine::Current();
  const std::vector<eng::Node*> hits = engine.Service<eng::InputSystem>().RaycastAll(engine, event.position);
  const auto self = std::find(hits.begin(), hits.end(), &GetNode());
  if (self == hits.end() || self + 1 == hits.end()) return;
  if (auto* button = (*(self + 1))->GetComponent<eng::Button>()) {
    levelButton = eng::Handle<eng::Button>(button);
    button->OnPointerDown(event);
  }
}

void TouchPadSelectLevel::OnDrag(const eng::PointerEvent& event) {
  if (std::fabs(event.position.y - lastPoint2.y) > kTapSlop) m_travelled = true;
  const float move = event.position.y - lastPoint.y;
  ScrollBy(move);
  m_lastMove = move;
  m_lastMoveStep = eng::Engine::Current().Time().frameCount;
  lastPoint = event.position;
}

// A release is a tap when it is near where the finger last was and the finger never went far
// from where it came down; a drag that ends standing still is still a drag.
void TouchPadSelectLevel::OnPointerUp(const eng::PointerEvent& event) {
  const float release = event.position.y - lastPoint.y;
  isDragging =
      std::fabs(release) > kTapSlop || m_travelled || std::fabs(event.position.y - lastPoint2.y) > kTapSlop;
  const bool flicked = eng::Engine::Current().Time().frameCount - m_lastMoveStep <= kFlickSteps;
  isMoving = true;
  fY = std::clamp(fY + (release + (flicked ? m_lastMove : 0.0f)) * 0.5f, -kMaxSpeed, kMaxSpeed);
  dY = fY > 0.0f ? -1.0f : 1.0f;
  if (eng::Button* button = levelButton.Get()) {
    button->OnPointerUp(event);
    eng::StartRoutine(*this, CoOnPressButton());
  }
}

eng::Routine TouchPadSelectLevel::CoOnPressButton() {
  co_await eng::Wait(kPressDelay);
  if (isDragging) co_return;
  if (eng::Button* button = levelButton.Get()) button->Press();
}

void TouchPadSelectLevel::Update(float deltaTime) {
  if (std::fabs(fY) <= 0.5f || !isMoving) {
    isMoving = false;
    return;
  }
  fY += dY * deltaTime * kSpeedDecay;
  ScrollBy(fY);
}
