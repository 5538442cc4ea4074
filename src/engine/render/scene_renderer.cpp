/*
 * Builds each frame by walking the scene for renderables and screen layers, sorting them and
 * letting them draw into a draw list instead of the output. Two lists take turns: one holds the
 * last frame shown, the other receives the new one, so RenderChanges can compare them. Show
 * replays the chosen areas and makes the new list the last one. A frame found unchanged is not
 * shown, so its list is simply overwritten next time.
 */
#include "engine/render/scene_renderer.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderable.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/screen_layer.hpp"
#include "engine/render/texture_library.hpp"

namespace eng {

SceneRenderer::SceneRenderer(Engine& engine, Renderer& renderer)
    : m_engine(engine),
      m_renderer(renderer),
      m_text(renderer),
      m_lists{DrawList(renderer), DrawList(renderer)} {}

void SceneRenderer::Collect(Node& node) {
  if (!node.ActiveInHierarchy()) return;
  // Looks for a layer before collecting anything, so renderables on the layer's own node or below
  // it never join the world items, whatever the component order.
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    if (auto* layer = dynamic_cast<ScreenLayer*>(node.ComponentAt(i))) {
      if (layer->IsActiveAndEnabled()) m_layers.push_back(layer);
      return;  // the layer draws its own subtree; a disabled one draws nothing
    }
  }
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* component = node.ComponentAt(i);
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* renderable = dynamic_cast<Renderable*>(component))
      m_items.push_back({renderable, renderable->SortingLayer(), renderable->OrderInLayer()});
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i));
}

DrawList& SceneRenderer::Record() {
  // Takes the list that does not hold the last frame shown; that one must stay intact for the
  // comparison.
  DrawList& list = m_lists[1 - m_last];
  list.Reset();
  Screen& screen = m_engine.Service<Screen>();
  // Must come before PixelFromReference is read below, so that the mapping matches the current
  // output size.
  screen.SetPixelSize(m_renderer.Width(), m_renderer.Height());
  TextureLibrary& textures = m_engine.Service<TextureLibrary>();

  m_items.clear();
  m_layers.clear();
  Collect(m_engine.SceneContainer());
  Collect(m_engine.PersistentContainer());

  // Without a camera the world items are collected but not drawn; the screen layers still are.
  Camera* camera = Camera::Main(m_engine);
  list.SetClip(nullptr);
  list.Clear(camera ? camera->Background() : Color::Black());

  const Affine pixelFromScreen = screen.PixelFromReference();
  DrawContext context{list, textures, m_text, screen, pixelFromScreen, 1.0f, m_mesh, m_log};
  if (m_log) m_log->Clear();
  if (camera) {
    context.view = pixelFromScreen * camera->ScreenFromWorld();
    // Stable: equal keys keep tree order.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
      // The layer decides first: layer 0 with order 5 draws before layer 1 with order 0.
      return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    for (const Item& item : m_items) item.renderable->Draw(context);
  }
  m_drawn = camera ? m_items.size() : 0;

  std::stable_sort(m_layers.begin(), m_layers.end(), [](const ScreenLayer* a, const ScreenLayer* b) {
    return a->SortOrder() < b->SortOrder();
  });
  // View, alpha and clip are set back around each layer, so nothing one layer leaves behind
  // reaches the next.
  for (ScreenLayer* layer : m_layers) {
    context.view = pixelFromScreen;
    context.alpha = 1.0f;
    layer->DrawLayer(context);
    list.SetClip(nullptr);
  }
  m_drawn += m_layers.size();
  return list;
}

void SceneRenderer::Render() {
  m_renderer.BeginFrame();
  DrawList& list = Record();
  Show(list, {{0, 0, list.Width(), list.Height()}});
}

bool SceneRenderer::RenderChanges() {
  // A failed BeginFrame means the old pixels are gone, so the comparison is skipped and the whole
  // output is drawn.
  if (!m_renderer.BeginFrame()) m_lastValid = false;
  DrawList& list = Record();
  const PixelRect whole{0, 0, list.Width(), list.Height()};
  std::vector<PixelRect> areas =
      m_lastValid ? list.Difference(m_lists[m_last]) : std::vector<PixelRect>{whole};
  if (areas.empty()) {
    // The text cache counts frames looked at, so lines on a still screen stay cached.
    m_text.EndFrame();
    return false;
  }
  // A difference was found, but the output does not keep its pixels, so partial areas would leave
  // the rest undefined.
  if (!list.KeepsFrame()) areas = {whole};
  Show(list, std::move(areas));
  return true;
}

void SceneRenderer::Show(DrawList& list, std::vector<PixelRect> areas) {
  list.Replay(areas);
  m_text.EndFrame();
  // Finds the list's index by its address. From here on Record writes to the other list.
  m_last = &list == &m_lists[0] ? 0 : 1;
  m_lastValid = true;
  m_lastAreas = std::move(areas);
}

bool SceneRenderer::RenderScreenshot(const std::string& path) {
  Render();
  return m_renderer.SaveScreenshot(path);
}

}  // namespace eng
