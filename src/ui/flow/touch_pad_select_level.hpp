#pragma once
// The level map's scrolling: four piece objects stacked in `map`, of which the one that leaves
// the view at one end is moved to the other and renumbered, so the map has no end upward. It
// sits above the nodes and takes every touch: a drag moves the map (and a flick keeps it
// coasting), a tap opens the node under the touch a quarter of a second after the release.
//
// Piece k (0 at the bottom) is shown by piece object k mod 4, whose child 0 is the background
// and children 1.. the level nodes. The scroll offset is `map`'s anchored height: 0 at the start
// (the map never scrolls below it), negative as higher pieces come into view.
#include <array>

#include "art/map_layout.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace eng {
class Button;
class Node;
class RectTransform;
}  // namespace eng
class MapUIManagerUnLimitLevel;

class TouchPadSelectLevel : public eng::PointerHandler {
 public:
  static constexpr std::array<int, 4> heightBGArray{1644, 1972, 1972, 1972};
  static constexpr std::array<int, 4> numNodeInEachPieceMap{13, 13, 12, 12};
  // A release within this many units of where the touch was is a tap, not a drag.
  static constexpr float kTapSlop = 6.0f;
  static constexpr float kMaxSpeed = 40.0f;    // units per step
  static constexpr float kSpeedDecay = 32.0f;  // units per step, per second
  static constexpr float kPressDelay = 0.25f;
  // Where level 1 moves to at the very start of the map, from its place in the piece.
  static constexpr eng::Vec2 kLevel1Shift = art::kMapLevel1Shift;

  TouchPadSelectLevel()
      : PointerHandler(eng::kPointerDown | eng::kPointerUp | eng::kBeginDrag | eng::kDrag) {}

  // --- scene values
  eng::RectTransform* map = nullptr;
  std::array<eng::RectTransform*, 4> arrPieceMap{};
  eng::Node* characterLevel = nullptr;  // the avatar marker, a child of `map`
  eng::RectTransform* level1 = nullptr;
  MapUIManagerUnLimitLevel* screen = nullptr;
  // The height the marker is brought to: the middle of the view, in `map`'s parent's space.
  float centreHeight = 0.0f;

  // --- state
  int lastIndex = 0;
  int topIndex = 3;
  int bottomIndex = 0;
  float fY = 0.0f;
  float dY = 1.0f;
  bool isMoving = false;
  bool isDragging = false;

  static int PieceHeight(int piece) { return heightBGArray[static_cast<std::size_t>(piece % 4)]; }
  static int PieceNodes(int piece) { return numNodeInEachPieceMap[static_cast<std::size_t>(piece % 4)]; }
  // Height of the bottom of piece k above the bottom of piece 0, and its first level.
  static long long PieceBottom(int piece);
  static int FirstLevel(int piece);
  // The piece that holds `level`.
  static int PieceOfLevel(int level);
  // The smallest k with |offset| at most the height of pieces 0 .. k.
  static int PieceIndexOf(float offset);

  float Offset() const;
  // Fills piece object `rect` as piece `index`: levels, stars, lit or grey, the marker.
  void UpdateNodeIndexPieceMap(eng::RectTransform& rect, int index);
  // Lays the pieces out around piece `piece` and brings the marker to the middle of the view.
  void MoveToCurrentIndexMap(int piece);
  void StopMoving() { isMoving = false; }
  // Scrolls by `delta` units as a drag or the coasting does (never below the start).
  void ScrollBy(float delta);

  void OnPointerDown(const eng::PointerEvent& event) override;
  void OnPointerUp(const eng::PointerEvent& event) override;
  void OnBeginDrag(const eng::PointerEvent& event) override { OnDrag(event); }
  void OnDrag(const eng::PointerEvent& event) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void CheckPieces();
  void RecycleUp();
  void RecycleDown();
  void PlacePiece(int index);
  void StackPieces();
  void ShowVisiblePieces();
  float MarkerHeight() const;
  eng::Routine CoSetPosLevel1();
  eng::Routine CoOnPressButton();
  void CentreMarker();

  eng::Vec2 posLevel1;
  eng::Vec2 lastPoint;
  eng::Vec2 lastPoint2;
  float m_lastMove = 0.0f;       // the last drag event's movement
  long long m_lastMoveStep = 0;  // and the step it came in
  bool m_travelled = false;      // moved beyond the tap slop since the press
  eng::Handle<eng::Button> levelButton;
};
