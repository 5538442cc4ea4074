#include "shooting/guide_liner_controller.hpp"

#include <cmath>

#include "bubbles/bubble_controller.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/input_system.hpp"

std::array<BoardPoint, 3> GuideLinePoints(const ShotPath& path, float startOffset, float reach) {
  const auto along = [](BoardPoint from, BoardPoint to, float t) {
    return BoardPoint{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
  };
  const std::vector<BoardPoint>& p = path.points;
  std::array<BoardPoint, 3> line{};
  if (p.size() < 2) return line;
  const float first = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
  line[0] = first > 0.0f ? along(p[0], p[1], std::min(startOffset / first, 1.0f)) : p[0];
  line[1] = line[2] = p.back();
  // Walk the path from the mouth: the line's reach counts from its own start.
  float left = startOffset + reach;
  int drawn = 1;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const float length = std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y);
    if (length >= left) {
      const BoardPoint end = along(p[i], p[i + 1], length > 0.0f ? left / length : 0.0f);
      for (int k = drawn; k < 3; ++k) line[static_cast<std::size_t>(k)] = end;
      return line;
    }
    left -= length;
    const bool reflection = i + 2 < p.size();
    if (!reflection) break;
    if (drawn > GuideLinerController::kMaxBounces) return line;  // a third wall: up to the second
    line[static_cast<std::size_t>(drawn)] = p[i + 1];
    ++drawn;
  }
  for (int k = drawn; k < 3; ++k) line[static_cast<std::size_t>(k)] = p.back();
  return line;
}

std::array<std::string, kBubbleColorCount> GuideLinerController::DefaultTextures() {
  std::array<std::string, kBubbleColorCount> names;
  for (int i = 0; i < kBubbleColorCount; ++i)
    names[static_cast<std::size_t>(i)] = "guide/" + std::string(BubbleColorName(static_cast<BubbleColor>(i)));
  return names;
}

void GuideLinerController::Awake() {
  if (!liner) liner = GetNode().GetComponent<eng::LineRenderer>();
}

void GuideLinerController::SetUp(float startOffset) {
  startPosOffset = startOffset;
  if (liner) liner->SetWidth(startWidth);
  // Long enough to reach the top border from any aim, or to meet its third wall.
  radiusBall = BubbleController::kShotRadius;
  numStep = static_cast<int>(eng::Screen::kReferenceSize.y * 1.5f / radiusBall);
  eng::Log::Info("num step guideline " + std::to_string(numStep));
}

void GuideLinerController::SetMaterial(BubbleType type, BubbleColor color) {
  const int index = type == BubbleType::Color ? static_cast<int>(color) : 0;
  if (!liner || index < 0 || index >= kBubbleColorCount) return;
  liner->SetTexture(guideLineTextures[static_cast<std::size_t>(index)]);
  liner->SetTiling(1.0f / startWidth);
}

void GuideLinerController::UpdateDirectionGuide(float angle) {
  Angle = angle;
  // The trace only places the drawn line (the ball flies its own); nothing looks at it in a run
  // that draws nothing.
  if (const eng::Engine* engine = eng::Engine::Of(this); engine && !engine->DrawsFrames()) return;
  const BoardPoint direction = ShotDirection(angle);
  const eng::Vec2 mouth = bulletBase ? bulletBase->Position() : GetNode().Position();
  const float reach = radiusBall * static_cast<float>(numStep);
  const BubbleController* board = BubbleController::Instance();
  if (board && board->HasMatrix()) {
    // The same aim from the same mouth over the same board draws the same line.
    const Traced traced{
        angle,           mouth, startPosOffset, reach, board->Matrix().Revision(), board->Bounds().top,
        &board->Matrix()};
    if (m_traced && *m_traced == traced) return;
    m_traced = traced;
    m_path = board->TraceShot(mouth, direction);
    const std::array<BoardPoint, 3> line = GuideLinePoints(m_path, startPosOffset, reach);
    for (std::size_t i = 0; i < line.size(); ++i) m_points[i] = board->WorldPoint(line[i]);
  } else {
    // No board to meet: straight ahead as far as the line reaches.
    m_traced.reset();
    m_path = {};
    const eng::Vec2 d{direction.x, direction.y};
    m_points = {mouth + d * startPosOffset, mouth + d * (startPosOffset + reach),
                mouth + d * (startPosOffset + reach)};
  }
  if (liner) liner->SetPoints({m_points.begin(), m_points.end()});
}

void GuideLinerController::Update(float /*deltaTime*/) {
  // The dots crawl along the line. The offset is kept within one repeat of the texture, which
  // looks the same: a large offset loses the float precision the line's pieces need and leaves
  // slivers across it.
  if (!liner) return;
  // They rest while the player is away, so a level left alone stops drawing.
  if (eng::Engine* engine = eng::Engine::Of(this);
      engine && engine->Service<eng::InputSystem>().PlayerAway(engine->Time().unscaledTime))
    return;
  float offset = liner->TextureOffset() + dotMoveSpeed;
  if (std::fabs(offset) >= 1.0f) offset = std::fmod(offset, 1.0f);
  liner->SetTextureOffset(offset);
}
