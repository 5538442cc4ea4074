#pragma once
// Draws an engine's scene on one renderer: the world seen by the main camera (renderables sorted by
// sorting layer, order in layer, then tree order), then the screen layers (canvases) by sort order.
// Owns the text cache of that renderer. Presenting and screenshots are the caller's.
//
// Every frame is first written into a draw list. Render draws it whole; RenderChanges compares it
// with the last frame drawn and draws nothing when they match, or, on an output that keeps its
// pixels, only the rectangles that changed. A loop that presents only when RenderChanges drew
// shows every change and spends nothing on a still screen.
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/draw_list.hpp"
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
  // Draws only what differs from the last frame drawn; returns false, drawing nothing, when the
  // frame is the same. The first frame, and the first after Invalidate, is drawn whole.
  bool RenderChanges();
  // The output lost its pixels (a resize, an uncovered window): the next frame is drawn whole.
  void Invalidate() { m_lastValid = false; }
  // Render, then write the frame to a PNG file.
  bool RenderScreenshot(const std::string& path);
  // The rectangles drawn last (the whole output for a whole frame).
  const std::vector<PixelRect>& LastDrawnAreas() const { return m_lastAreas; }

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
  // Writes the frame into the draw list after the last one drawn.
  DrawList& Record();
  // Draws `area` of a recorded frame, which becomes the last one drawn.
  void Show(DrawList& list, std::vector<PixelRect> areas);

  Engine& m_engine;
  Renderer& m_renderer;
  TextCache m_text;
  Mesh m_mesh;
  DrawList m_lists[2];
  int m_last = 0;  // index of the last frame drawn
  bool m_lastValid = false;
  std::vector<PixelRect> m_lastAreas;
  std::vector<Item> m_items;
  std::vector<ScreenLayer*> m_layers;
  std::size_t m_drawn = 0;
  DrawLog* m_log = nullptr;
};

}  // namespace eng
