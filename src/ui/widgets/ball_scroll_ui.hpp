#pragma once
// A strip of balls the player can flick: its scroll view stops where the finger lets go (no
// coasting), and when the flick moved it the strip's own slide runs at double speed for a second
// before it settles back to its usual pace.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_system.hpp"

namespace eng {
class Node;
class ScrollView;
}  // namespace eng
class BallMoveAnimation;

class BallScrollUI : public eng::Component {
 public:
  static constexpr float kFlickSpeed = 100.0f;
  static constexpr float kFlickSeconds = 1.0f;
  static constexpr float kRestSpeed = 50.0f;

  eng::ScrollView* scrollRect = nullptr;
  eng::Vec2 startDragPos;  // the content's place when the drag began
  BallMoveAnimation* ballAnim = nullptr;

  void OnBeginDrag();
  void OnEndDrag();

 protected:
  void Start() override;

 private:
  eng::Routine Flick();
  eng::RoutineHandle m_flick;
};

// A full-width strip of `pictures` (one ball each, cycling) sliding right across `parent` at height
// `y` (from the parent's centre), that the player can tug sideways: it stretches and springs back.
BallScrollUI* BuildBallStrip(eng::Node& parent, float y, const std::vector<std::string>& pictures);
