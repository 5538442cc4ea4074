#pragma once
// One dotted guide line of the cannon: traced from the cannon's mouth in small probe steps, bent
// at the side walls at most twice, stopped at the first bubble (or the top border), textured in
// the colour of the loaded ball, its dots crawling along it. The cannon owns three of them
// (pooled as "GuideLiner"): the main line and the two side lines of a multi-bullet ball.
//
// The probe has the flying ball's radius and each contact is refined to the exact touching
// position, so the line ends where the ball will touch and bends where it will bounce.
#include <array>
#include <string>
#include <vector>

#include "board/bubble_types.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/layer_mask.hpp"

namespace eng {
class Collider;
class LineRenderer;
class Node;
}  // namespace eng

class GuideLinerController : public eng::Component {
 public:
  // The radius of a flying ball, the trace's probe radius and step length.
  static constexpr float kTraceRadius = 18.0f;
  static constexpr int kMaxBounces = 2;

  // What the last trace met: where it ended and what stopped it.
  struct Trace {
    std::array<eng::Vec2, 3> points{};
    int bounces = 0;
    bool touched = false;
    // The bubble or top border the trace ended at (also after two bends, when the drawn line
    // stops at the second wall), with the centre of the ball as it touches; nullptr when the
    // trace ran out of steps or met a third wall.
    eng::Collider* stop = nullptr;
    eng::Vec2 end;
  };

  eng::LineRenderer* liner = nullptr;  // on the same node; found on wake when not given
  float startPosOffset = 0.0f;
  float startWidth = 24.0f;
  float Angle = 0.0f;  // degrees from +x: the first segment, and the launch direction of its bullet
  // Indexed by BubbleColor value; entry 0 for special balls.
  std::array<std::string, kBubbleColorCount> guideLineTextures = DefaultTextures();
  float dotMoveSpeed = -0.04f;
  eng::LayerMask layerMask = 0;
  float radiusBall = 0.04168f;
  int numStep = 60;
  // Where the line starts; the cannon gives its mouth.
  eng::Node* bulletBase = nullptr;

  static std::array<std::string, kBubbleColorCount> DefaultTextures();

  // Probe layers, start offset, width, probe radius and step count for this screen.
  void SetUp(float startOffset);
  void SetMaterial(BubbleType type, BubbleColor color);
  // Traces the line in direction `angle` (degrees from +x) and lays its three points on it.
  void UpdateDirectionGuide(float angle);

  const Trace& LastTrace() const { return m_trace; }

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  eng::Vec2 StartPoint(eng::Vec2 direction) const;

  Trace m_trace;
  std::vector<eng::Collider*> m_hits;
  std::vector<eng::Collider*> m_scratch;
};
