// A frame of a full board: 500 resting bubbles (static colliders with sprites) and 20 balls in
// flight between walls. Measures the logic step (physics included) and the headless draw apart.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_library.hpp"

namespace {

constexpr float kCell = 64.0f;

// Draws with the texture named "disc", which BuildBoard has to register under the same name.
void AddSprite(eng::Node& node, float size) {
  auto* sprite = node.AddComponent<eng::SpriteRenderer>();
  sprite->SetTexture("disc");
  sprite->SetSize({size, size});
}

void BuildBoard(eng::Engine& engine) {
  std::vector<std::uint8_t> pixels(128 * 128 * 4, 255);
  engine.Service<eng::TextureLibrary>().Add("disc", 128, 128, pixels.data());
  engine.Service<eng::PhysicsWorld>().SetGravity({0.0f, 0.0f});
  eng::Node* camera = engine.CreateNode("Camera");
  camera->SetPosition({360.0f, 640.0f});
  camera->AddComponent<eng::Camera>();
  // Each wall is 20 wide and centred 10 outside the field, which puts the inner faces at x 0 and
  // 720.
  for (float x : {-10.0f, 730.0f}) {
    eng::Node* wall = engine.CreateNode("Wall");
    wall->SetPosition({x, 640.0f});
    wall->AddComponent<eng::BoxCollider>(eng::Vec2{20.0f, 1280.0f})->SetFriction(0.0f);
  }
  // 500 bubbles: 46 rows of 11 (10 on odd rows) hanging down to y 780, as a tall board does.
  int placed = 0;
  // Two rows hold 21 bubbles, so rows 0 to 45 take 483. The inner check on the count then cuts the
  // board short: row 46 takes 11 and row 47 the last 6, at y 668.
  for (int row = 0; placed < 500; ++row) {
    const int columns = row % 2 == 0 ? 11 : 10;
    for (int c = 0; c < columns && placed < 500; ++c, ++placed) {
      eng::Node* bubble = engine.CreateNode("Bubble");
      // Odd rows shift right by half a cell: they start at x 64 and end at 640, even rows run from
      // 32 to 672.
      bubble->SetPosition({kCell / 2 + c * kCell + (row % 2) * kCell / 2, 3300.0f - row * 56.0f});
      bubble->AddComponent<eng::CircleCollider>(30.0f);
      AddSprite(*bubble, kCell);
    }
  }
  // The fixed seed gives the balls the same directions on every run.
  eng::Random random(3);
  for (int i = 0; i < 20; ++i) {
    eng::Node* ball = engine.CreateNode("Ball");
    // Neighbours start 30 across and 20 up from each other, about 36.06 apart, just over the 36 of
    // two radii, so no two balls overlap at the start.
    ball->SetPosition({60.0f + i * 30.0f, 200.0f + i * 20.0f});
    auto* collider = ball->AddComponent<eng::CircleCollider>(18.0f);
    // No friction and full bounce, together with zero gravity, let the balls keep their speed
    // instead of coming to rest during a long run.
    collider->SetFriction(0.0f);
    collider->SetBounciness(1.0f);
    auto* body = ball->AddComponent<eng::RigidBody>();
    body->SetType(eng::BodyType::Dynamic);
    body->SetGravityScale(0.0f);
    body->SetBullet(true);
    // The sine is positive over this whole range of radians, so every ball sets off upwards,
    // towards the bubbles.
    const float angle = random.Range(0.3f, 2.8f);
    body->SetVelocity({1800.0f * std::cos(angle), 1800.0f * std::sin(angle)});
    AddSprite(*ball, 36.0f);
  }
}

void BM_FullBoardStep(benchmark::State& state) {
  eng::Engine engine;
  BuildBoard(engine);
  // One step before timing keeps the work of the first step out of the measurement.
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FullBoardStep)->Unit(benchmark::kMicrosecond);

void BM_FullBoardHeadlessDraw(benchmark::State& state) {
  eng::Engine engine;
  BuildBoard(engine);
  engine.Step();
  eng::HeadlessRenderer renderer;
  eng::SceneRenderer scene(engine, renderer);
  // The engine is not stepped here, so each pass draws the same state and no physics is counted.
  for (auto _ : state) scene.Render();
}
BENCHMARK(BM_FullBoardHeadlessDraw)->Unit(benchmark::kMillisecond);

}  // namespace
