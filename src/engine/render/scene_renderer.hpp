#pragma once
// Draws an engine's scene on one renderer: the world seen by the main camera (renderables sorted by
// sorting layer, order in layer, then tree order), then the screen layers (canvases) by sort order.
// Owns the text cache of that renderer. Presenting and screenshots are the caller's.
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/draw_log.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text_cache.hpp"

namespace eng {

class Renderable;
class ScreenLayer;

class SceneRenderer {
 public:
  SceneRenderer(Engine& engine, Renderer& renderer);

  // Clears the output to the main camera's background (black without a camera) and draws the frame.
  // Also tells the engine's Screen the output size.
  void Render();
  // Render, then write the frame to a PNG file.
  bool RenderScreenshot(const std::string& path);

  Renderer& GetRenderer() { return m_renderer; }
  TextCache& Text() { return m_text; }
  // Renderables and layers drawn by the last Render.
  std::size_t DrawnLastFrame() const { return m_drawn; }
  // Notes every item of each frame drawn from now on in `log` (cleared at each Render); null stops.
  void SetDrawLog(DrawLog* log) { m_log = log; }

 private:
  struct Item {
    Renderable* renderable;
    int layer;
    int order;
  };
  void Collect(Node& node);

  Engine& m_engine;
  Renderer& m_renderer;
  TextCache m_text;
  Mesh m_mesh;
  std::vector<Item> m_items;
  std::vector<ScreenLayer*> m_layers;
  std::size_t m_drawn = 0;
  DrawLog* m_log = nullptr;
};

}  // namespace eng
