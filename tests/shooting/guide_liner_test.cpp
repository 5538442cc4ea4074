// The guide line: which part of the shot's path it draws, and how it looks.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/render/input_queue.hpp"
#include "engine/render/line_renderer.hpp"
#include "shooting/guide_liner_controller.hpp"

namespace {

// Fills in just the points and the stop. The path's other fields, such as its length and the cell
// hit, keep the values they are constructed with.
ShotPath PathThrough(std::vector<BoardPoint> points, ShotStop stop) {
  ShotPath path;
  path.points = std::move(points);
  path.stop = stop;
  return path;
}

void ExpectNear(BoardPoint actual, BoardPoint expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(GuideLine, DrawsThePathFromJustOutsideTheMouthToWhereItStops) {
  // Straight up to a bubble: both later points sit on the stop, so the line is straight.
  const auto straight = GuideLinePoints(PathThrough({{0, 0}, {0, 500}}, ShotStop::Bubble), 45.0f, 2000.0f);
  // The line starts 45 units along the path, not at its first point, so (0, 0) becomes (0, 45).
  ExpectNear(straight[0], {0, 45}, 1e-4f);
  ExpectNear(straight[1], {0, 500}, 1e-4f);
  ExpectNear(straight[2], {0, 500}, 1e-4f);
  // One reflection, then the stop.
  const auto once =
      GuideLinePoints(PathThrough({{0, 0}, {-300, 300}, {-100, 500}}, ShotStop::Bubble), 0.0f, 2000.0f);
  ExpectNear(once[1], {-300, 300}, 1e-4f);
  ExpectNear(once[2], {-100, 500}, 1e-4f);
}

TEST(GuideLine, AThirdWallEndsTheLineAtTheSecondAndItsReachCutsItShort) {
  // Three walls, then the top border. The line has three points, so the start and two walls use
  // them up, and the last stretches are left out.
  const ShotPath zigzag = PathThrough({{0, 0}, {-300, 100}, {300, 300}, {-300, 500}, {0, 600}}, ShotStop::Top);
  const auto line = GuideLinePoints(zigzag, 0.0f, 5000.0f);
  ExpectNear(line[1], {-300, 100}, 1e-4f);
  ExpectNear(line[2], {300, 300}, 1e-4f);
  // A reach of 100 from the start ends on the first stretch.
  const auto cut = GuideLinePoints(PathThrough({{0, 0}, {0, 1000}}, ShotStop::Top), 20.0f, 100.0f);
  // The reach counts from the line's own start, not from the mouth: 20 outside the mouth plus 100
  // of reach ends at y = 120. Points past that end all fall on it.
  ExpectNear(cut[0], {0, 20}, 1e-4f);
  ExpectNear(cut[1], {0, 120}, 1e-3f);
  ExpectNear(cut[2], {0, 120}, 1e-3f);
}

TEST(GuideLine, WithoutABoardItRunsStraightForItsFullReach) {
  eng::Engine engine;
  eng::Node* mouth = engine.CreateNode("BulletBase");
  mouth->SetLocalPosition({0.0f, -480.0f});
  eng::Node* node = engine.CreateNode("GuideLiner");
  node->AddComponent<eng::LineRenderer>();
  auto* line = node->AddComponent<GuideLinerController>();
  line->bulletBase = mouth;
  line->SetUp(45.0f);
  // An angle of 90 points straight up, so the line's y grows by the whole reach, radiusBall times
  // numStep, from 45 above the mouth at -480.
  line->UpdateDirectionGuide(90.0f);
  const float reach = line->radiusBall * static_cast<float>(line->numStep);
  EXPECT_NEAR(line->Points()[0].y, -480.0f + 45.0f, 1e-3f);
  EXPECT_NEAR(line->Points()[2].y, -480.0f + 45.0f + reach, 1e-2f);
  EXPECT_EQ(line->liner->Points().size(), 3u);
}

TEST(GuideLine, TextureFollowsTheBallAndTheDotsCrawl) {
  eng::Engine engine;
  eng::Node* node = engine.CreateNode("GuideLiner");
  node->AddComponent<eng::LineRenderer>();
  auto* line = node->AddComponent<GuideLinerController>();
  line->SetUp(0.0f);
  struct Case {
    BubbleType type;
    BubbleColor color;
    const char* texture;
  };
  // The type decides before the colour does: a Bomb3 gets guide/None even though Red is passed
  // with it.
  const Case cases[] = {{BubbleType::Color, BubbleColor::Green, "guide/Green"},
                        {BubbleType::Color, BubbleColor::Purple, "guide/Purple"},
                        {BubbleType::Bomb3, BubbleColor::Red, "guide/None"}};
  for (const Case& c : cases) {
    line->SetMaterial(c.type, c.color);
    EXPECT_EQ(line->liner->TextureName(), c.texture);
  }
  // Tiling counts repeats per unit of length, so one repeat of the texture is as long as the line
  // is wide.
  EXPECT_FLOAT_EQ(line->liner->Tiling(), 1.0f / line->startWidth);
  // Before the player's first touch the dots rest, so a screen nobody uses costs no drawing.
  engine.Steps(10);
  EXPECT_FLOAT_EQ(line->liner->TextureOffset(), 0.0f);
  eng::InputEvent move;
  move.pointer = eng::InputQueue::kMouse;
  move.position = {5.0f, 5.0f};
  engine.Service<eng::InputQueue>().Push(move);
  engine.Steps(10);
  // The offset grows by dotMoveSpeed in each step; it is not scaled by the step's time.
  EXPECT_NEAR(line->liner->TextureOffset(), 10 * line->dotMoveSpeed, 1e-5f);
  // One more step of -0.04 would give -1.02. A whole repeat is taken out, which leaves the picture
  // as it was and the offset at -0.02.
  line->liner->SetTextureOffset(-0.98f);
  engine.Step();
  EXPECT_NEAR(line->liner->TextureOffset(), -0.02f, 1e-5f) << "kept within one repeat";
}

}  // namespace
