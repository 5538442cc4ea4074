#pragma once
// Base of everything that draws: sprites, lines, particles and the interface graphics. In the world,
// renderables draw in the order sorting layer, order in layer, then tree order; on a canvas in tree
// order alone. Draw is called only while the component is active and enabled.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/node.hpp"
#include "engine/render/draw_log.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

class TextureLibrary;
class TextCache;
class Screen;

struct DrawContext {
  Renderer& renderer;
  TextureLibrary& textures;
  TextCache& text;
  const Screen& screen;
  Affine view;         // world space (or a canvas's space) to output pixels
  float alpha = 1.0f;  // product of the enclosing fade groups
  Mesh& mesh;          // scratch, cleared by whoever fills it
  DrawLog* log = nullptr;  // when attached, every drawn item is noted here
};

class Renderable : public Component {
 public:
  int SortingLayer() const { return m_sortingLayer; }
  void SetSortingLayer(int layer) { m_sortingLayer = layer; }
  int OrderInLayer() const { return m_orderInLayer; }
  void SetOrderInLayer(int order) { m_orderInLayer = order; }

  virtual void Draw(DrawContext& context) = 0;

 protected:
  // The node's local space to output pixels.
  Affine LocalToPixels(const DrawContext& context) const { return context.view * GetNode().WorldMatrix(); }

 private:
  int m_sortingLayer = 0;
  int m_orderInLayer = 0;
};

}  // namespace eng
