// Cost of drawing one headless frame of a busy board: 500 resting sprites and 20 moving ones.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_library.hpp"

namespace {

// A 64 x 64 shaded disc, about the size of a bubble.
std::vector<std::uint8_t> Disc() {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // 31.5 is the middle of pixel indices 0 to 63, so the disc is symmetric.
      const float d = std::hypot(x - 31.5f, y - 31.5f);
      // Opaque up to a distance of 31, half transparent in a ring one pixel wide, clear beyond it;
      // the ring softens the edge.
      const auto alpha = static_cast<std::uint8_t>(d < 31 ? 255 : d < 32 ? 128 : 0);
      px.insert(px.end(), {230, static_cast<std::uint8_t>(80 + d * 4), 60, alpha});
    }
  return px;
}

void BM_HeadlessFrame500Sprites20Moving(benchmark::State& state) {
  eng::Engine engine;
  eng::HeadlessRenderer renderer;
  eng::SceneRenderer scene(engine, renderer);
  const auto disc = Disc();
  engine.Service<eng::TextureLibrary>().Add("bubble", 64, 64, disc.data());
  engine.CreateNode("Camera")->AddComponent<eng::Camera>();
  for (int i = 0; i < 500; ++i) {
    eng::Node* node = engine.CreateNode("Bubble");
    // i / 11 is an integer division that gives the row, and odd rows shift by 33. The last bubble,
    // i 499, is in row 45, column 4, at x -33 and y -570.
    node->SetLocalPosition({-330.0f + (i % 11) * 66.0f + (i / 11 % 2) * 33.0f, 600.0f - (i / 11) * 26.0f});
    auto* sprite = node->AddComponent<eng::SpriteRenderer>();
    sprite->SetTexture("bubble");
    sprite->SetSize({60, 60});
  }
  std::vector<eng::Node*> moving;
  for (int i = 0; i < 20; ++i) {
    eng::Node* node = engine.CreateNode("Falling");
    auto* sprite = node->AddComponent<eng::SpriteRenderer>();
    sprite->SetTexture("bubble");
    sprite->SetSize({60, 60});
    sprite->SetOrderInLayer(1);
    moving.push_back(node);
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (std::size_t i = 0; i < moving.size(); ++i) {
      // Time comes from the frame count, so the path does not depend on the machine's speed.
      // Adding i spreads the sprites along it.
      const float t = frame * 0.01f + static_cast<float>(i);
      // x swings between -300 and 300, and y climbs from -600 and wraps before 600. Sprite 0 at
      // frame 100 has t = 1, so it is near x 252, y -503.
      moving[i]->SetLocalPosition({std::sin(t) * 300.0f, std::fmod(t * 97.0f, 1200.0f) - 600.0f});
      moving[i]->SetLocalRotation(t * 40.0f);
    }
    // Nodes are moved directly and the engine is never stepped, so the loop times the moves and
    // the drawing only.
    scene.Render();
    benchmark::ClobberMemory();
  }
  state.counters["sprites"] = static_cast<double>(scene.DrawnLastFrame());
}
BENCHMARK(BM_HeadlessFrame500Sprites20Moving)->Unit(benchmark::kMillisecond);

}  // namespace
