// Cost of animating a crowd of figures: 20 figures of 30 bones and 30 slots, each playing a
// looping animation that turns and moves every bone on eased keys, blending into another now and
// then. Posing and building the draw lists is the rig's cost; drawing them is the renderer's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/texture_library.hpp"
#include "engine/rig/rig_figure.hpp"
#include "engine/rig/rig_library.hpp"

namespace {

constexpr int kFigures = 20;
constexpr int kBones = 30;

eng::RigAnimation Sway(std::string name, float amount) {
  eng::RigAnimation animation;
  animation.name = std::move(name);
  animation.duration = 1.0f;
  for (int b = 0; b < kBones; ++b) {
    eng::RigCurveTimeline rotate{eng::RigProperty::Rotate, b, {}};
    eng::RigCurveTimeline move{eng::RigProperty::Translate, b, {}};
    for (int k = 0; k <= 4; ++k) {
      eng::RigKey key;
      key.time = static_cast<float>(k) * 0.25f;
      key.value[0] = (k % 2 ? amount : -amount) + static_cast<float>(b);
      key.value[1] = static_cast<float>(k % 2);
      key.curve = eng::RigCurve::Bezier(0.4f, 0.0f, 0.6f, 1.0f);
      rotate.keys.push_back(key);
      move.keys.push_back(key);
    }
    animation.curves.push_back(std::move(rotate));
    animation.curves.push_back(std::move(move));
  }
  return animation;
}

// A figure of a spine with limbs: every bone hangs off one of the first ten, each shows one picture.
eng::RigData Crowd() {
  eng::RigData data;
  data.name = "crowd";
  data.defaultMix = 0.2f;
  for (int b = 0; b < kBones; ++b) {
    eng::RigBoneData bone;
    bone.name = "bone" + std::to_string(b);
    bone.parent = b == 0 ? -1 : (b < 10 ? b - 1 : b % 10);
    bone.position = {b == 0 ? 0.0f : 12.0f, 0.0f};
    bone.rotation = static_cast<float>(b * 7);
    data.bones.push_back(bone);
    eng::RigSlotData slot;
    slot.name = bone.name;
    slot.bone = b;
    slot.attachment = 0;
    slot.attachments.push_back({"part", b % 2 ? "part/a" : "part/b", {6, 0}, 0.0f, {14, 8}});
    data.slots.push_back(std::move(slot));
  }
  data.animations.push_back(Sway("sway", 20.0f));
  data.animations.push_back(Sway("wave", 35.0f));
  return data;
}

struct Scene {
  Scene() : scene(engine, renderer) {
    std::vector<std::uint8_t> px(16 * 16 * 4, 200);
    engine.Service<eng::TextureLibrary>().Add("part/a", 16, 16, px.data());
    engine.Service<eng::TextureLibrary>().Add("part/b", 16, 16, px.data());
    engine.CreateNode("Camera")->AddComponent<eng::Camera>();
    const auto data = engine.Service<eng::RigLibrary>().Add(Crowd());
    for (int i = 0; i < kFigures; ++i) {
      eng::Node* node = engine.CreateNode("Figure");
      node->SetLocalPosition(
          {-300.0f + static_cast<float>(i % 5) * 150.0f, -400.0f + static_cast<float>(i / 5) * 250.0f});
      auto* figure = node->AddComponent<eng::RigFigure>();
      figure->Player().SetFigure(data);
      figure->Player().State()->SetAnimation(0, "sway", true);
      figures.push_back(figure);
    }
  }
  // One frame's animation work: every figure advances, blends now and then, poses and lists its quads.
  std::size_t Animate(int frame) {
    std::size_t quads = 0;
    for (int i = 0; i < kFigures; ++i) {
      eng::RigPlayer& player = figures[static_cast<std::size_t>(i)]->Player();
      if ((frame + i * 7) % 90 == 0)
        player.State()->SetAnimation(0, (frame / 90) % 2 ? "wave" : "sway", true);
      player.Update(eng::Clock::kStep);
      quads += player.BuildDrawList().size();
    }
    return quads;
  }

  eng::Engine engine;
  eng::HeadlessRenderer renderer;
  eng::SceneRenderer scene;
  std::vector<eng::RigFigure*> figures;
};

void BM_Pose20Figures30BonesAndBuildDrawLists(benchmark::State& state) {
  Scene s;
  int frame = 0;
  for (auto _ : state) benchmark::DoNotOptimize(s.Animate(++frame));
}
BENCHMARK(BM_Pose20Figures30BonesAndBuildDrawLists)->Unit(benchmark::kMicrosecond);

// Beside it: the same frame drawn headless (posing, quads and SDL's software rasterizer).
void BM_Draw20Figures30BonesHeadless(benchmark::State& state) {
  Scene s;
  int frame = 0;
  for (auto _ : state) {
    s.Animate(++frame);
    s.scene.Render();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Draw20Figures30BonesHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
