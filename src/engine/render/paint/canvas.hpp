#pragma once
// The software painter: a floating-point RGBA surface with premultiplied alpha on which art is
// composed from anti-aliased shapes, gradients, blur and blending, then baked into an Image.
// Pure CPU and deterministic: the same calls give the same bytes on every run.
#include <vector>

#include "engine/render/paint/image.hpp"
#include "engine/render/paint/paint.hpp"
#include "engine/render/paint/shapes.hpp"

namespace eng {

enum class Blend {
  Over,      // source over destination
  Under,     // source behind destination (shadows, glows)
  Atop,      // source over destination, only where the destination is opaque (shading, clipping)
  Multiply,  // darkens by the source colour
  Add,       // brightens: channels summed and clamped
  Erase,     // removes destination by the source's alpha (holes, cuts)
};

struct FillStyle {
  Blend blend = Blend::Over;
  float opacity = 1.0f;
  // Width in pixels over which the edge fades; 1 is a crisp anti-aliased edge, more is a soft edge.
  float softness = 1.0f;
};

class Canvas {
 public:
  Canvas(int width, int height);  // fully transparent

  int Width() const { return m_width; }
  int Height() const { return m_height; }

  void Fill(const Shape& shape, const Paint& paint, const FillStyle& style = {});
  // Paints every pixel (a full-surface shape): backgrounds, or textures with Atop.
  void FillAll(const Paint& paint, const FillStyle& style = {});

  // Gaussian-like blur with standard deviation `sigma` pixels (three box passes each way).
  void Blur(float sigma);
  // Recolours every pixel to `color`, keeping the silhouette (alpha scaled by color.a).
  void Tint(Color color);
  // A copy of this picture's silhouette in `color`, moved by `offset`, blurred and put behind it.
  void AddShadow(Vec2 offset, float sigma, Color color);
  // Composites `source` with its top-left corner at `offset` (rounded to whole pixels).
  void Draw(const Canvas& source, Vec2 offset, Blend blend = Blend::Over, float opacity = 1.0f);
  // Composites `image` scaled into the box (x, y, w, h) with bilinear filtering.
  void DrawImage(const Image& image, float x, float y, float w, float h, Blend blend = Blend::Over,
                 float opacity = 1.0f);

  // Straight-alpha colour of a pixel (transparent outside).
  Color At(int x, int y) const;
  Image ToImage() const;

 private:
  template <class S>
  void FillShape(const S& shape, Bounds bounds, const Paint& paint, const FillStyle& style);
  Premul& Px(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }

  int m_width;
  int m_height;
  std::vector<Premul> m_pixels;
};

}  // namespace eng
