/*
 * Drives the sandbox scene in an engine with no renderer and checks the balls through their nodes
 * and rigid bodies. Each test builds its own engine and steps it by hand, so no state passes
 * between them. Balls are recognised by the "Ball " prefix of their names, among the container's
 * direct children.
 */
#include <gtest/gtest.h>

#include "app/sandbox_scene.hpp"
#include "engine/core/stepping.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/input_queue.hpp"

namespace {

int CountBalls(eng::Engine& engine) {
  int balls = 0;
  eng::Node& scene = engine.SceneContainer();
  for (std::size_t i = 0; i < scene.ChildCount(); ++i)
    if (scene.Child(i)->Name().starts_with("Ball ")) ++balls;
  return balls;
}

TEST(Sandbox, ReleasingThePointerFiresABallTowardIt) {
  eng::Engine engine;
  RegisterSandboxScene(engine, {});
  ASSERT_TRUE(engine.LoadScene(kSandboxScene));
  engine.Step();
  const int before = CountBalls(engine);

  // Press above and to the left of the cannon, release there.
  auto& input = engine.Service<eng::InputQueue>();
  // The drag returns its release frame, so the run is measured from that and goes one step past
  // it.
  const long long release = input.ScheduleDrag(engine.Time().frameCount + 1, {300, 600}, {160, 700}, 4);
  eng::RunSteps(engine, static_cast<int>(release - engine.Time().frameCount) + 1, [](int) {});

  ASSERT_EQ(CountBalls(engine), before + 1);
  // Takes the fired ball to be the container's last child; a node appended after it would break
  // this lookup.
  eng::Node* shot = engine.SceneContainer().Child(engine.SceneContainer().ChildCount() - 1);
  const eng::Vec2 velocity = shot->GetComponent<eng::RigidBody>()->Velocity();
  EXPECT_LT(velocity.x, 0.0f);
  EXPECT_GT(velocity.y, 0.0f);
  EXPECT_NEAR(velocity.Length(), 900.0f, 1.0f);
}

TEST(Sandbox, BallsKeepBouncingInsideTheBox) {
  eng::Engine engine;
  RegisterSandboxScene(engine, {});
  ASSERT_TRUE(engine.LoadScene(kSandboxScene));
  eng::RunFor(engine, 5.0);
  eng::Node& scene = engine.SceneContainer();
  int moving = 0;
  for (std::size_t i = 0; i < scene.ChildCount(); ++i) {
    eng::Node* node = scene.Child(i);
    if (!node->Name().starts_with("Ball ")) continue;
    const eng::Vec2 p = node->Position();
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, 720.0f);
    EXPECT_GT(p.y, 40.0f);
    EXPECT_LT(p.y, 470.0f);
    // Slow balls are left out, so exactly seven must still be faster than 100 after five seconds.
    if (node->GetComponent<eng::RigidBody>()->Velocity().Length() > 100.0f) ++moving;
  }
  EXPECT_EQ(moving, 7);
}

}  // namespace
