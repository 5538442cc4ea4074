// The guide line's trace on a small physics scene: walls whose inner faces are at x = +-360, a
// mouth at the bottom, bubbles where each case needs them.
#include <gtest/gtest.h>

#include <cmath>

#include "bubbles/bubble_layer.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/line_renderer.hpp"
#include "shooting/guide_liner_controller.hpp"

namespace {

using eng::Vec2;

constexpr Vec2 kMouth{0.0f, -480.0f};
constexpr float kBubbleRadius = 30.0f;
constexpr float kTouch = GuideLinerController::kTraceRadius + kBubbleRadius;

struct TraceScene {
  eng::Engine engine;
  eng::PhysicsWorld& world = engine.Service<eng::PhysicsWorld>();
  eng::Node* mouth = engine.CreateNode("BulletBase");
  GuideLinerController* line = nullptr;

  explicit TraceScene(bool walls = true) {
    mouth->SetLocalPosition(kMouth);
    if (walls) {
      Wall(-380.0f);
      Wall(380.0f);
    }
    eng::Node* node = engine.CreateNode("GuideLiner");
    node->AddComponent<eng::LineRenderer>();
    line = node->AddComponent<GuideLinerController>();
    line->bulletBase = mouth;
    line->SetUp(0.0f);
  }
  void Wall(float x) {
    eng::Node* node = engine.CreateNode("Wall");
    node->SetTag("Border");
    node->SetLayer(BubbleLayer::Border);
    node->SetLocalPosition({x, 0.0f});
    node->AddComponent<eng::BoxCollider>(Vec2{40.0f, 4000.0f});
  }
  eng::Node* Bubble(Vec2 at, int layer = BubbleLayer::Hanging) {
    eng::Node* node = engine.CreateNode("Bubble");
    node->SetTag("Bubble");
    node->SetLayer(layer);
    node->SetLocalPosition(at);
    node->AddComponent<eng::CircleCollider>(kBubbleRadius);
    return node;
  }
  // Angle from +x of the aim `degreesFromUp` (0 up, positive to the left).
  const GuideLinerController::Trace& Trace(float degreesFromUp) {
    line->UpdateDirectionGuide(degreesFromUp + 90.0f);
    return line->LastTrace();
  }
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(GuideLine, StopsAtTheFirstBubbleWhereTheBallWouldTouchIt) {
  TraceScene s;
  eng::Node* near = s.Bubble({0.0f, 200.0f});
  s.Bubble({0.0f, 300.0f});                           // hidden behind the first
  s.Bubble({200.0f, 0.0f}, BubbleLayer::CannonBase);  // a ball at the cannon is not in the way
  const auto& trace = s.Trace(0.0f);
  ASSERT_NE(trace.stop, nullptr);
  EXPECT_EQ(&trace.stop->GetNode(), near);
  EXPECT_EQ(trace.bounces, 0);
  // Both bends sit on the contact: the line is straight.
  ExpectNear(trace.points[1], {0.0f, 200.0f - kTouch}, 0.05f);
  ExpectNear(trace.points[2], trace.points[1], 1e-4f);
  ExpectNear(trace.points[0], kMouth, 1e-4f);
  EXPECT_EQ(s.line->liner->Points().size(), 3u);
}

TEST(GuideLine, BendsAtTheWallsWhereTheBallTouchesThem) {
  TraceScene s;
  // 45 degrees to the left: the first wall contact is where the ball's edge meets x = -360.
  const float aim = 45.0f;
  const Vec2 d{-std::sin(aim * eng::kDegToRad), std::cos(aim * eng::kDegToRad)};
  const float toWall = (360.0f - GuideLinerController::kTraceRadius) / -d.x;
  const Vec2 firstBend = kMouth + d * toWall;
  // After the bend the line crosses the screen to the right wall.
  const Vec2 mirrored{-d.x, d.y};
  const Vec2 secondBend =
      firstBend + mirrored * (2.0f * (360.0f - GuideLinerController::kTraceRadius) / -d.x);
  s.Bubble({200.0f, -300.0f});  // off the path: nothing changes
  eng::Node* target = s.Bubble(secondBend + d * 200.0f);
  const auto& trace = s.Trace(aim);
  EXPECT_EQ(trace.bounces, 2);
  ExpectNear(trace.points[1], firstBend, 0.05f);
  ExpectNear(trace.points[2], secondBend, 0.1f);
  // The drawn line ends at the second wall; the trace still knows the bubble the ball meets.
  ASSERT_NE(trace.stop, nullptr);
  EXPECT_EQ(&trace.stop->GetNode(), target);
  EXPECT_NEAR(Vec2::Distance(trace.end, target->Position()), kTouch, 0.05f);
}

TEST(GuideLine, AThirdWallContactEndsTheTraceAndKeepsTheBends) {
  TraceScene s;
  const auto& trace = s.Trace(70.0f);
  EXPECT_EQ(trace.bounces, 3);
  EXPECT_EQ(trace.stop, nullptr);
  EXPECT_NEAR(trace.points[1].x, -360.0f + GuideLinerController::kTraceRadius, 0.05f);
  EXPECT_NEAR(trace.points[2].x, 360.0f - GuideLinerController::kTraceRadius, 0.05f);
  EXPECT_LT(trace.points[1].y, trace.points[2].y);
  EXPECT_NEAR(trace.end.x, trace.points[1].x, 0.05f);
}

TEST(GuideLine, MeetingNothingDrawsAFullLengthLine) {
  TraceScene s(false);
  const auto& trace = s.Trace(10.0f);
  EXPECT_FALSE(trace.touched);
  EXPECT_EQ(trace.stop, nullptr);
  const float step = s.line->radiusBall;
  const Vec2 d{-std::sin(10.0f * eng::kDegToRad), std::cos(10.0f * eng::kDegToRad)};
  ExpectNear(trace.points[1], kMouth + d * (step * static_cast<float>(s.line->numStep - 1)), 0.05f);
  ExpectNear(trace.points[2], trace.points[1] + d * step, 0.05f);
}

TEST(GuideLine, TheTopBorderEndsTheLine) {
  TraceScene s;
  eng::Node* top = s.engine.CreateNode("TopBorder");
  top->SetTag("BorderTop");
  top->SetLayer(BubbleLayer::Border);
  top->SetLocalPosition({0.0f, 560.0f});
  top->AddComponent<eng::BoxCollider>(Vec2{720.0f, 60.0f});
  const auto& trace = s.Trace(0.0f);
  ASSERT_NE(trace.stop, nullptr);
  EXPECT_EQ(&trace.stop->GetNode(), top);
  EXPECT_NEAR(trace.points[1].y, 530.0f - GuideLinerController::kTraceRadius, 0.05f);
}

TEST(GuideLine, TextureFollowsTheBallAndTheDotsCrawl) {
  TraceScene s;
  struct Case {
    BubbleType type;
    BubbleColor color;
    const char* texture;
  };
  const Case cases[] = {{BubbleType::Color, BubbleColor::Green, "guide/Green"},
                        {BubbleType::Color, BubbleColor::Purple, "guide/Purple"},
                        {BubbleType::Bomb3, BubbleColor::Red, "guide/None"}};
  for (const Case& c : cases) {
    s.line->SetMaterial(c.type, c.color);
    EXPECT_EQ(s.line->liner->TextureName(), c.texture);
  }
  EXPECT_FLOAT_EQ(s.line->liner->Tiling(), 1.0f / s.line->startWidth);
  s.engine.Steps(10);
  EXPECT_NEAR(s.line->liner->TextureOffset(), 10 * s.line->dotMoveSpeed, 1e-5f);
  s.line->liner->SetTextureOffset(-0.98f);
  s.engine.Step();
  EXPECT_NEAR(s.line->liner->TextureOffset(), -0.02f, 1e-5f) << "kept within one repeat";
}

}  // namespace
