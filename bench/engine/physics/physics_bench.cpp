// The physics share of a game step on a full board: 500 static bubbles, 20 balls in flight.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace {

constexpr int kHanging = 9;
constexpr int kBorder = 10;
constexpr int kBalls = 20;

class Counter : public eng::Component, public eng::CollisionListener {
 public:
  long long hits = 0;
  void OnCollisionEnter(const eng::Collision&) override { ++hits; }
};

// An arena walled on four sides, a hex board of 500 bubbles hanging in its upper part and balls
// bouncing between the board and the floor.
struct Board {
  eng::Engine engine;
  eng::PhysicsWorld& world = engine.Service<eng::PhysicsWorld>();
  std::vector<Counter*> counters;

  Board() {
    world.SetGravity({0.0f, 0.0f});
    const auto wall = [&](eng::Vec2 at, eng::Vec2 size) {
      eng::Node* node = engine.CreateNode("Wall");
      node->SetTag("Border");
      node->SetLayer(kBorder);
      node->SetLocalPosition(at);
      node->AddComponent<eng::BoxCollider>(size)->SetFriction(0.0f);
    };
    wall({-400.0f, 0.0f}, {80.0f, 5000.0f});
    wall({400.0f, 0.0f}, {80.0f, 5000.0f});
    wall({0.0f, 2100.0f}, {800.0f, 80.0f});
    wall({0.0f, -1400.0f}, {800.0f, 80.0f});

    eng::Node* field = engine.CreateNode("Board");
    int placed = 0;
    for (int row = 0; placed < 500; ++row) {
      const int columns = 12 - row % 2;
      for (int col = 0; col < columns && placed < 500; ++col, ++placed) {
        eng::Node* bubble = field->CreateChild("Bubble");
        bubble->SetTag("Bubble");
        bubble->SetLayer(kHanging);
        bubble->SetLocalPosition({-330.0f + 60.0f * col + 30.0f * (row % 2), 2030.0f - 52.0f * row});
        bubble->AddComponent<eng::CircleCollider>(30.0f)->SetFriction(0.0f);
      }
    }

    for (int i = 0; i < kBalls; ++i) {
      eng::Node* ball = engine.CreateNode("Ball");
      ball->SetLocalPosition({-300.0f + 30.0f * i, -1300.0f + 20.0f * i});
      auto* collider = ball->AddComponent<eng::CircleCollider>(18.0f);
      collider->SetFriction(0.0f);
      collider->SetBounciness(1.0f);
      auto* body = ball->AddComponent<eng::RigidBody>();
      body->SetGravityScale(0.0f);
      body->SetBullet(true);
      body->SetFreezeRotation(true);
      const float angle = (-60.0f + 6.0f * i) * eng::kDegToRad;
      body->SetVelocity({1800.0f * std::sin(angle), 1800.0f * std::cos(angle)});
      counters.push_back(ball->AddComponent<Counter>());
    }
    engine.Steps(240);  // let the balls spread out over the arena
  }

  long long Hits() const {
    long long total = 0;
    for (const Counter* c : counters) total += c->hits;
    return total;
  }
};

void BM_StepFullBoard(benchmark::State& state) {
  Board board;
  const long long before = board.Hits();
  long long steps = 0;
  for (auto _ : state) {
    board.engine.Step();
    ++steps;
  }
  state.counters["contacts_per_step"] =
      benchmark::Counter(static_cast<double>(board.Hits() - before) / static_cast<double>(steps));
}
BENCHMARK(BM_StepFullBoard)->Unit(benchmark::kMicrosecond);

// One frame of guide lines: three traces of 45 circle probes each against the board and walls.
void BM_GuideLineProbes(benchmark::State& state) {
  Board board;
  const eng::LayerMask mask = eng::LayerBits({kHanging, kBorder});
  for (auto _ : state) {
    int found = 0;
    for (const float degrees : {65.0f, 90.0f, 115.0f}) {
      const eng::Vec2 step{20.0f * std::cos(degrees * eng::kDegToRad),
                           20.0f * std::sin(degrees * eng::kDegToRad)};
      eng::Vec2 p{0.0f, -1000.0f};
      for (int i = 0; i < 45; ++i) {
        p += step;
        found += board.world.OverlapCircle(p, 20.0f, mask) != nullptr;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_GuideLineProbes)->Unit(benchmark::kMicrosecond);

// What a step pays to notice that nothing moved, and what a board tween costs.
void BM_SyncBoard(benchmark::State& state) {
  Board board;
  eng::Node* field = board.engine.Find("Board");
  const bool moving = state.range(0) != 0;
  float y = 0.0f;
  for (auto _ : state) {
    if (moving) field->SetLocalPosition({0.0f, y += 0.5f});
    board.world.SyncTransforms();
  }
}
BENCHMARK(BM_SyncBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
