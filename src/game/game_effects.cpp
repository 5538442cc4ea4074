/*
 * Dresses empty nodes as the scene's short-lived effects and lays out the edge strips. Three
 * builder functions are handed to one pool manager, which calls on them for its copies, and each
 * builder attaches the component that carries the copy's lifetime, so the code that spawns one
 * need not return it. The edge strips are not pooled: they are built once and their images are
 * handed to an EdgeEffect.
 */
#include "game/game_effects.hpp"

#include "bubbles/bubble_controller.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_raw_image.hpp"
#include "game/game_scenes.hpp"
#include "game/game_ui.hpp"
#include "game/game_ui_layout.hpp"
#include "ui/effects/edge_effect.hpp"
#include "ui/effects/effect_callback.hpp"
#include "ui/effects/effect_line.hpp"
#include "ui/effects/object_pool_manager.hpp"
#include "ui/effects/recycle_to_object_pool.hpp"

namespace {

constexpr float kEdgeWidth = 16.0f;
// Over the bubbles, under the HUD's popups.
constexpr int kSortBeam = 3;

void BuildScoreText(eng::Node& text) {
  text.AddComponent<eng::RectTransform>()->SetSizeDelta({160.0f, 50.0f});
  auto* label = text.AddComponent<eng::Label>();
  label->SetFontSize(36.0f);
  label->SetColor(eng::Color::RGBA8(255, 244, 170));
  label->SetOutline(eng::Color::RGBA8(90, 40, 10), 3.0f);
  label->SetShadow(eng::Color::Black().WithAlpha(0.4f), {0.0f, -4.0f});
  // A floating text lies over the play area, so it must not take the touches meant for aiming.
  label->SetRaycastTarget(false);
  text.AddComponent<RecycleToObjectPool>()->time = kScoreTextSeconds;
}

void BuildComboText(eng::Node& text) {
  text.AddComponent<eng::RectTransform>()->SetSizeDelta({320.0f, 130.0f});
  auto* label = text.AddComponent<eng::Label>();
  label->SetFontSize(52.0f);
  label->SetLineSpacing(0.9f);
  label->SetColor(eng::Color::RGBA8(255, 170, 60));
  label->SetOutline(eng::Color::RGBA8(80, 20, 60), 4.0f);
  label->SetShadow(eng::Color::Black().WithAlpha(0.4f), {0.0f, -5.0f});
  label->SetRaycastTarget(false);
  // Here the lifetime sits on EffectCallback, not on RecycleToObjectPool as for the score text and
  // the beam.
  text.AddComponent<EffectCallback>()->selfRecycleDelay = kComboTextSeconds;
}

// A crackling beam from wall to wall, its bolt texture running along it.
void BuildLightningBeam(eng::Node& beam) {
  auto* line = beam.AddComponent<eng::LineRenderer>();
  const float half = BubbleController::kWallFaceCells * GameSceneLayout::kCellSize;
  line->SetWorldSpace(false);  // across the row it is placed on
  // The points are local and run equally far both ways from the node, so the beam reaches both
  // walls only when spawned at x 0.
  line->SetPoints({{-half, 0.0f}, {half, 0.0f}});
  line->SetWidth(GameSceneLayout::kCellSize);
  line->SetTexture("fx/lightning");
  // One repeat of the texture for every four cells, so a stretch of eight cells shows it twice
  // whatever the cell size.
  line->SetTiling(1.0f / (4.0f * GameSceneLayout::kCellSize));
  line->SetSortingLayer(kSortBeam);
  beam.AddComponent<EffectLine>()->meshRender = line;
  beam.AddComponent<RecycleToObjectPool>()->time = kLightningSeconds;
}

}  // namespace

ObjectPoolManager& AddGameEffectPools(eng::Engine& engine, eng::Node& hudEffects, eng::Node* boardField) {
  eng::Node* node = engine.CreateNode("ObjectPoolManager");
  node->SetActive(false);  // the list is filled before the manager wakes
  auto* manager = node->AddComponent<ObjectPoolManager>();
  // An entry gives the number of copies, the pool's name, its builder and the parent of the
  // copies.
  manager->lstPool = {{12, GameUI::kScoreTextPool, BuildScoreText, &hudEffects},
                      {4, GameUI::kComboTextPool, BuildComboText, &hudEffects},
                      {2, kLightningRowPool, BuildLightningBeam, boardField}};
  node->SetActive(true);
  return *manager;
}

EdgeEffect& BuildPlayEdges(eng::Node& root) {
  eng::Node* node = root.CreateChild("Edges");
  node->AddComponent<eng::RectTransform>()->Stretch({0.0f, GameUiLayout::kBottomBarHeight},
                                                    {0.0f, GameUiLayout::kTopBarHeight});
  auto* edges = node->AddComponent<EdgeEffect>();
  // The side serves as both anchor and pivot x: at 1 the strip hangs from the right edge and
  // reaches 16 units inwards, at 0 it does the same from the left.
  for (const float side : {0.0f, 1.0f}) {
    eng::Node* strip = node->CreateChild(side == 0.0f ? "Left" : "Right");
    auto* rect = strip->AddComponent<eng::RectTransform>();
    rect->SetAnchors({side, 0.0f}, {side, 1.0f});
    rect->SetPivot({side, 0.5f});
    // The anchors already span the full height, so a height delta of 0 keeps the strip as tall as
    // its parent.
    rect->SetSizeDelta({kEdgeWidth, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto* image = strip->AddComponent<eng::UiRawImage>();
    image->SetTexture("fx/edge_dot");
    image->SetAlpha(0.0f);
    image->SetRaycastTarget(false);
    edges->edges.push_back(image);
  }
  return *edges;
}
