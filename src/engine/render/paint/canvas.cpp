#include "engine/render/paint/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// `s` is the source already scaled by coverage and opacity.
inline void BlendPixel(Premul& d, const Premul& s, Blend blend) {
  switch (blend) {
    case Blend::Over: {
      const float k = 1.0f - s.a;
      d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
      return;
    }
    case Blend::Under: {
      const float k = 1.0f - d.a;
      d = {d.r + s.r * k, d.g + s.g * k, d.b + s.b * k, d.a + s.a * k};
      return;
    }
    case Blend::Atop: {
      const float k = 1.0f - s.a;
      d = {s.r * d.a + d.r * k, s.g * d.a + d.g * k, s.b * d.a + d.b * k, d.a};
      return;
    }
    case Blend::Multiply: {
      const float ks = 1.0f - d.a;
      const float kd = 1.0f - s.a;
      d = {s.r * d.r + s.r * ks + d.r * kd, s.g * d.g + s.g * ks + d.g * kd, s.b * d.b + s.b * ks + d.b * kd,
           s.a + d.a * kd};
      return;
    }
    case Blend::Add:
      d = {std::min(d.r + s.r, 1.0f), std::min(d.g + s.g, 1.0f), std::min(d.b + s.b, 1.0f),
           std::min(d.a + s.a, 1.0f)};
      return;
    case Blend::Erase: {
      const float k = 1.0f - s.a;
      d = {d.r * k, d.g * k, d.b * k, d.a * k};
      return;
    }
  }
}

inline Premul Scaled(Premul c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

inline std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// One box-blur pass of half-width `r` over `count` samples spaced `stride` apart, into `out`.
void BoxPass(const Premul* in, Premul* out, int count, int stride, int r) {
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  Premul sum;
  auto add = [&sum](const Premul& p, float sign) {
    sum.r += p.r * sign;
    sum.g += p.g * sign;
    sum.b += p.b * sign;
    sum.a += p.a * sign;
  };
  for (int i = 0; i < std::min(r, count); ++i) add(in[i * stride], 1.0f);
  for (int i = 0; i < count; ++i) {
    if (i + r < count) add(in[(i + r) * stride], 1.0f);
    if (i - r - 1 >= 0) add(in[(i - r - 1) * stride], -1.0f);
    out[i * stride] = {std::max(sum.r * inv, 0.0f), std::max(sum.g * inv, 0.0f), std::max(sum.b * inv, 0.0f),
                       std::max(sum.a * inv, 0.0f)};
  }
}

}  // namespace

Canvas::Canvas(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)) {}

template <class S>
void Canvas::FillShape(const S& shape, Bounds bounds, const Paint& paint, const FillStyle& style) {
  const float softness = std::max(style.softness, 1e-3f);
  const float pad = softness * 0.5f + 1.0f;
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0 - pad)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0 - pad)));
  const int x1 = std::min(m_width, static_cast<int>(std::ceil(bounds.x1 + pad)));
  const int y1 = std::min(m_height, static_cast<int>(std::ceil(bounds.y1 + pad)));
  const float invSoft = 1.0f / softness;
  const bool smooth = softness > 1.5f;  // soft edges ease in and out; 1-pixel edges stay linear
  const bool solid = paint.IsSolid();
  const Premul flat = paint.At({});
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float cover = Clamp01(0.5f - Distance(shape, p) * invSoft);
      if (cover <= 0.0f) continue;
      if (smooth) cover = cover * cover * (3.0f - 2.0f * cover);
      BlendPixel(Px(x, y), Scaled(solid ? flat : paint.At(p), cover * style.opacity), style.blend);
    }
  }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, const FillStyle& style) {
  const Bounds bounds = ShapeBounds(shape);
  std::visit([&](const auto& s) { FillShape(s, bounds, paint, style); }, shape);
}

void Canvas::FillAll(const Paint& paint, const FillStyle& style) {
  const float w = static_cast<float>(m_width);
  const float h = static_cast<float>(m_height);
  // Grown by a pixel so no edge fade shows at the borders.
  const RoundRect all{{w * 0.5f, h * 0.5f}, {w * 0.5f + 2.0f, h * 0.5f + 2.0f}, 0.0f, 0.0f};
  FillShape(all, ShapeBounds(all), paint, {style.blend, style.opacity, 1.0f});
}

void Canvas::Blur(float sigma) {
  if (sigma <= 0.0f || m_pixels.empty()) return;
  // Three boxes of width sqrt(4 sigma^2 + 1) approximate a Gaussian of that sigma.
  const int r =
      std::max(1, static_cast<int>(std::lround((std::sqrt(4.0f * sigma * sigma + 1.0f) - 1.0f) * 0.5f)));
  std::vector<Premul> scratch(m_pixels.size());
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < m_height; ++y) {
      BoxPass(&m_pixels[static_cast<std::size_t>(y) * m_width],
              &scratch[static_cast<std::size_t>(y) * m_width], m_width, 1, r);
    }
    for (int x = 0; x < m_width; ++x) BoxPass(&scratch[x], &m_pixels[x], m_height, m_width, r);
  }
}

void Canvas::AddShadow(Vec2 offset, float sigma, Color color) {
  Canvas shadow(m_width, m_height);
  const Premul tint = Premul::From(color);
  const int dx = static_cast<int>(std::lround(offset.x));
  const int dy = static_cast<int>(std::lround(offset.y));
  for (int y = 0; y < m_height; ++y) {
    const int sy = y - dy;
    if (sy < 0 || sy >= m_height) continue;
    for (int x = 0; x < m_width; ++x) {
      const int sx = x - dx;
      if (sx < 0 || sx >= m_width) continue;
      shadow.Px(x, y) = Scaled(tint, Px(sx, sy).a);
    }
  }
  shadow.Blur(sigma);
  Draw(shadow, {}, Blend::Under);
}

void Canvas::Draw(const Canvas& source, Vec2 offset, Blend blend, float opacity) {
  const int dx = static_cast<int>(std::lround(offset.x));
  const int dy = static_cast<int>(std::lround(offset.y));
  for (int y = std::max(0, dy); y < std::min(m_height, dy + source.m_height); ++y) {
    for (int x = std::max(0, dx); x < std::min(m_width, dx + source.m_width); ++x) {
      const Premul& s = source.m_pixels[static_cast<std::size_t>(y - dy) * source.m_width + (x - dx)];
      if (s.a <= 0.0f && blend != Blend::Multiply) continue;
      BlendPixel(Px(x, y), Scaled(s, opacity), blend);
    }
  }
}

void Canvas::DrawImage(const Image& image, float x, float y, float w, float h, Blend blend, float opacity) {
  if (image.Empty() || w <= 0.0f || h <= 0.0f) return;
  const int iw = image.Width();
  const int ih = image.Height();
  auto texel = [&image](int tx, int ty) {
    const Rgba8 c = image.At(tx, ty);
    const float a = c.a / 255.0f;
    return Premul{c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a};
  };
  const int x0 = std::max(0, static_cast<int>(std::floor(x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(y)));
  const int x1 = std::min(m_width, static_cast<int>(std::ceil(x + w)));
  const int y1 = std::min(m_height, static_cast<int>(std::ceil(y + h)));
  for (int py = y0; py < y1; ++py) {
    const float v = (static_cast<float>(py) + 0.5f - y) / h * static_cast<float>(ih) - 0.5f;
    const int ty = static_cast<int>(std::floor(v));
    const float fy = v - static_cast<float>(ty);
    for (int px = x0; px < x1; ++px) {
      const float u = (static_cast<float>(px) + 0.5f - x) / w * static_cast<float>(iw) - 0.5f;
      const int tx = static_cast<int>(std::floor(u));
      const float fx = u - static_cast<float>(tx);
      // Edge texels are clamped so the picture keeps its border colour when magnified.
      const int ax = std::clamp(tx, 0, iw - 1), bx = std::clamp(tx + 1, 0, iw - 1);
      const int ay = std::clamp(ty, 0, ih - 1), by = std::clamp(ty + 1, 0, ih - 1);
      const Premul p00 = texel(ax, ay), p10 = texel(bx, ay), p01 = texel(ax, by), p11 = texel(bx, by);
      auto mix = [fx, fy](float a, float b, float c, float d) {
        return (a + (b - a) * fx) * (1.0f - fy) + (c + (d - c) * fx) * fy;
      };
      const Premul s{mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
                     mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)};
      BlendPixel(Px(px, py), Scaled(s, opacity), blend);
    }
  }
}

Color Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
  const Premul& p = m_pixels[static_cast<std::size_t>(y) * m_width + x];
  if (p.a <= 0.0f) return Color::Clear();
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

Image Canvas::ToImage() const {
  Image image(m_width, m_height);
  std::uint8_t* out = image.Data();
  for (const Premul& p : m_pixels) {
    const float a = Clamp01(p.a);
    const float inv = a > 0.0f ? 1.0f / a : 0.0f;
    const std::uint8_t alpha = ToByte(a);
    // Fully transparent pixels are written as zero so equal pictures give equal bytes.
    out[0] = alpha ? ToByte(p.r * inv) : 0;
    out[1] = alpha ? ToByte(p.g * inv) : 0;
    out[2] = alpha ? ToByte(p.b * inv) : 0;
    out[3] = alpha;
    out += 4;
  }
  return image;
}

}  // namespace eng
