#pragma once
// One dotted guide line of the cannon: the first part of the shot's path (shot_path.hpp) from
// just outside the cannon's mouth, bent at the side walls at most twice and never longer than
// the line's reach, textured in the colour of the loaded ball, its dots crawling along it. The
// cannon owns three of them (pooled as "GuideLiner"): the main line and the two side lines of a
// multi-bullet ball. The ball that follows the line flies the same path.
#include <array>
#include <optional>
#include <string>

#include "board/bubble_types.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "rules/shot_path.hpp"

namespace eng {
class LineRenderer;
class Node;
}  // namespace eng

// The three points drawn for `path` (in its space): the start, `startOffset` along the aim; then
// the first and second wall reflections, or the end, whichever comes first. A path that meets a
// third wall is drawn up to the second one; one longer than `reach` from the start is cut there.
std::array<BoardPoint, 3> GuideLinePoints(const ShotPath& path, float startOffset, float reach);

class GuideLinerController : public eng::Component {
 public:
  static constexpr int kMaxBounces = 2;

  eng::LineRenderer* liner = nullptr;  // on the same node; found on wake when not given
  float startPosOffset = 0.0f;
  float startWidth = 24.0f;
  float Angle = 0.0f;  // degrees from +x: the first segment, and the launch direction of its bullet
  // Indexed by BubbleColor value; entry 0 for special balls.
  std::array<std::string, kBubbleColorCount> guideLineTextures = DefaultTextures();
  float dotMoveSpeed = -0.04f;
  // The line reaches numStep steps of radiusBall from its start.
  float radiusBall = 18.0f;
  int numStep = 60;
  // Where the line starts; the cannon gives its mouth.
  eng::Node* bulletBase = nullptr;

  static std::array<std::string, kBubbleColorCount> DefaultTextures();

  // Start offset, width and reach for this screen.
  void SetUp(float startOffset);
  void SetMaterial(BubbleType type, BubbleColor color);
  // Traces the shot in direction `angle` (degrees from +x) and lays the line's three points on it.
  void UpdateDirectionGuide(float angle);

  // The whole path of the last trace, beyond what is drawn (board space; empty without a board).
  const ShotPath& LastPath() const { return m_path; }
  // The drawn points of the last trace, in world space.
  const std::array<eng::Vec2, 3>& Points() const { return m_points; }

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  struct Traced {
    float angle;
    eng::Vec2 mouth;
    float startOffset;
    float reach;
    unsigned revision;
    float top;
    const void* board;
    bool operator==(const Traced&) const = default;
  };
  std::optional<Traced> m_traced;
  ShotPath m_path;
  std::array<eng::Vec2, 3> m_points{};
};
