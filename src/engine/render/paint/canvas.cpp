/*
 * Composes pictures on a float surface of premultiplied pixels and converts the result to 8-bit
 * straight alpha. Fills turn a shape's signed distance into coverage, fetch colours from the Paint
 * a run at a time and mix them into m_pixels through BlendAs; compositing a canvas or an image
 * ends in the same function. Drawing works in place, so the order of calls decides the picture:
 * Under and Atop depend on the alpha that earlier calls left. ToImage only reads the surface, so
 * painting can go on after it.
 */
#include "engine/render/paint/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace eng {
namespace {

// `s` is the source already scaled by coverage and opacity.
template <Blend B>
inline void BlendAs(Premul& d, const Premul& s) {
  if constexpr (B == Blend::Over) {
    // Premultiplied colour already carries its alpha, so the source is added as it is and only the
    // destination is scaled. Half-opaque red (0.5, 0, 0, 0.5) over opaque blue gives (0.5, 0, 0.5,
    // 1).
    const float k = 1.0f - s.a;
    d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
  } else if constexpr (B == Blend::Under) {
    const float k = 1.0f - d.a;
    d = {d.r + s.r * k, d.g + s.g * k, d.b + s.b * k, d.a + s.a * k};
  } else if constexpr (B == Blend::Atop) {
    // The destination's alpha is kept, so shading cannot spill outside what is already painted;
    // where d.a is 0 a clear pixel stays clear.
    const float k = 1.0f - s.a;
    d = {s.r * d.a + d.r * k, s.g * d.a + d.g * k, s.b * d.a + d.b * k, d.a};
  } else if constexpr (B == Blend::Multiply) {
    // The two extra terms keep the part of each layer that the other does not cover. On a clear
    // destination ks is 1 and the result is the source itself; with both opaque only the product
    // remains.
    const float ks = 1.0f - d.a;
    const float kd = 1.0f - s.a;
    d = {s.r * d.r + s.r * ks + d.r * kd, s.g * d.g + s.g * ks + d.g * kd, s.b * d.b + s.b * ks + d.b * kd,
         s.a + d.a * kd};
  } else if constexpr (B == Blend::Add) {
    // Clamping alpha together with the colours keeps a pixel premultiplied, with no channel above
    // its alpha.
    d = {std::min(d.r + s.r, 1.0f), std::min(d.g + s.g, 1.0f), std::min(d.b + s.b, 1.0f),
         std::min(d.a + s.a, 1.0f)};
  } else {
    // Only the source's alpha counts here; its colour has no effect.
    const float k = 1.0f - s.a;
    d = {d.r * k, d.g * k, d.b * k, d.a * k};
  }
}

// Calls `f` with the blend mode as a compile-time constant, so per-pixel loops do not branch on it.
template <class F>
void WithBlend(Blend blend, F&& f) {
  switch (blend) {
    case Blend::Over:
      return f(std::integral_constant<Blend, Blend::Over>{});
    case Blend::Under:
      return f(std::integral_constant<Blend, Blend::Under>{});
    case Blend::Atop:
      return f(std::integral_constant<Blend, Blend::Atop>{});
    case Blend::Multiply:
      return f(std::integral_constant<Blend, Blend::Multiply>{});
    case Blend::Add:
      return f(std::integral_constant<Blend, Blend::Add>{});
    case Blend::Erase:
      return f(std::integral_constant<Blend, Blend::Erase>{});
  }
}

inline Premul Scaled(Premul c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

// Adding 0.5 before truncation rounds to nearest; the clamp keeps the top value at 255.5, which
// truncates to 255.
inline std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

inline void Accumulate(Premul& sum, const Premul& p) {
  sum.r += p.r;
  sum.g += p.g;
  sum.b += p.b;
  sum.a += p.a;
}
inline void Remove(Premul& sum, const Premul& p) {
  sum.r -= p.r;
  sum.g -= p.g;
  sum.b -= p.b;
  sum.a -= p.a;
}
// Running sums drift slightly below zero after subtractions; clamp when writing.
inline Premul Average(const Premul& sum, float inv) {
  return {std::max(sum.r * inv, 0.0f), std::max(sum.g * inv, 0.0f), std::max(sum.b * inv, 0.0f),
          std::max(sum.a * inv, 0.0f)};
}

// Box blur of half-width `r` along one row of `count` pixels.
void BoxRow(const Premul* in, Premul* out, int count, int r) {
  // The divisor stays 2r + 1 near the ends too, so pixels beyond the row count as transparent and
  // the blur fades out there.
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  Premul sum;
  // Primes the sum with the first r pixels, so that step i completes the window [i - r, i + r].
  // With r = 2 it starts with pixels 0 and 1, step 0 adds pixel 2, and step 3 adds 5 and drops 0.
  // `in` and `out` must be different buffers, since pixels behind i are read again when they
  // leave.
  for (int i = 0; i < std::min(r, count); ++i) Accumulate(sum, in[i]);
  for (int i = 0; i < count; ++i) {
    if (i + r < count) Accumulate(sum, in[i + r]);
    if (i - r - 1 >= 0) Remove(sum, in[i - r - 1]);
    out[i] = Average(sum, inv);
  }
}

// Box blur of half-width `r` down `rows` rows of `count` pixels `stride` apart, row by row so
// memory is read in order; `sums` holds one running sum per column.
void BoxColumns(const Premul* in, Premul* out, int count, int rows, int stride, int r,
                std::vector<Premul>& sums) {
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  // Resets the sums while reusing their memory between passes.
  sums.assign(static_cast<std::size_t>(count), Premul{});
  for (int j = 0; j < std::min(r, rows); ++j) {
    for (int i = 0; i < count; ++i) Accumulate(sums[static_cast<std::size_t>(i)], in[j * stride + i]);
  }
  for (int j = 0; j < rows; ++j) {
    const Premul* enter = j + r < rows ? in + (j + r) * stride : nullptr;
    const Premul* leave = j - r - 1 >= 0 ? in + (j - r - 1) * stride : nullptr;
    Premul* target = out + j * stride;
    for (int i = 0; i < count; ++i) {
      Premul& sum = sums[static_cast<std::size_t>(i)];
      if (enter) Accumulate(sum, enter[i]);
      if (leave) Remove(sum, leave[i]);
      target[i] = Average(sum, inv);
    }
  }
}

}  // namespace

Canvas::Canvas(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)) {}

// Rasterises one shape type in bands of 8 rows. Each band first sorts its tiles into outside,
// inside and edge, and then the rows evaluate the exact distance only in edge tiles. Distance is
// negative inside the shape, and `bounds` must enclose its outline.
template <class S>
void Canvas::FillShape(const S& shape, Bounds bounds, const Paint& paint, const FillStyle& style) {
  // The lower limit keeps invSoft finite when a caller asks for softness 0.
  const float softness = std::max(style.softness, 1e-3f);
  // Half of the fade lies outside the outline, so the box grows by that much plus one pixel. At
  // softness 1 the pad is 1.5, and a shape spanning 10 to 20 is scanned over columns 8 to 21.
  const float pad = softness * 0.5f + 1.0f;
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0 - pad)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0 - pad)));
  const int x1 = std::min(m_width, static_cast<int>(std::ceil(bounds.x1 + pad)));
  const int y1 = std::min(m_height, static_cast<int>(std::ceil(bounds.y1 + pad)));
  if (x0 >= x1 || y0 >= y1) return;
  const float invSoft = 1.0f / softness;
  // Beyond this distance from the outline coverage is exactly 0 outside or 1 inside.
  const float edge = softness * 0.5f;
  const bool smooth = softness > 1.5f;  // soft edges ease in and out; 1-pixel edges stay linear
  const float opacity = style.opacity;
  // Tiles far from the outline are wholly in or out: the distances are (close to) true distances,
  // so one sample at the tile's centre decides, with a safety margin for the ellipse estimate.
  constexpr int kTile = 8;
  // The half diagonal of a full tile is about 5.66; with the extra quarter and the added pixel the
  // margin is about 8.07. At softness 1 a tile is therefore skipped when its centre is more than
  // about 8.57 outside.
  const float margin = kTile * 0.7072f * 1.25f + 1.0f;
  // Rounds up, so a width of 20 gives three tiles, the last only 4 pixels wide.
  const int tiles = (x1 - x0 + kTile - 1) / kTile;
  enum : std::uint8_t { kOut, kIn, kEdge };
  std::vector<std::uint8_t> tileKind(static_cast<std::size_t>(tiles));
  // Coverage and colour are indexed from x0, not from canvas column 0, and are reused by the rows.
  std::vector<float> cover(static_cast<std::size_t>(x1 - x0));
  std::vector<Premul> colour(static_cast<std::size_t>(x1 - x0));
  WithBlend(style.blend, [&](auto mode) {
    constexpr Blend B = decltype(mode)::value;
    for (int ty = y0; ty < y1; ty += kTile) {
      const int tyEnd = std::min(ty + kTile, y1);
      for (int t = 0; t < tiles; ++t) {
        const int tx = x0 + t * kTile;
        const int txEnd = std::min(tx + kTile, x1);
        const float d = Distance(shape, {(tx + txEnd) * 0.5f, (ty + tyEnd) * 0.5f});
        tileKind[static_cast<std::size_t>(t)] = d - margin > edge ? kOut : d + margin < -edge ? kIn : kEdge;
      }
      for (int y = ty; y < tyEnd; ++y) {
        Premul* row = &m_pixels[static_cast<std::size_t>(y) * m_width];
        const float py = static_cast<float>(y) + 0.5f;
        // Runs of touched tiles: coverage first, then the paint for the run, then one blend pass.
        for (int t = 0; t < tiles;) {
          if (tileKind[static_cast<std::size_t>(t)] == kOut) {
            ++t;
            continue;
          }
          // A run joins neighbouring inside and edge tiles, so the paint is asked once for the
          // whole stretch.
          int runEnd = t;
          while (runEnd < tiles && tileKind[static_cast<std::size_t>(runEnd)] != kOut) ++runEnd;
          const int xa = x0 + t * kTile;
          const int xb = std::min(x0 + runEnd * kTile, x1);
          for (int x = xa; x < xb; ++x) {
            float c = 1.0f;
            if (tileKind[static_cast<std::size_t>((x - x0) / kTile)] == kEdge) {
              // Coverage is 0.5 on the outline and falls linearly across `softness` pixels. With
              // softness 4, a pixel centre 1 pixel outside gets 0.5 - 0.25 = 0.25, which the
              // easing below lowers to about 0.156.
              c = Clamp01(0.5f - Distance(shape, {static_cast<float>(x) + 0.5f, py}) * invSoft);
              if (smooth) c = c * c * (3.0f - 2.0f * c);
            }
            cover[static_cast<std::size_t>(x - x0)] = c * opacity;
          }
          paint.Span(y, xa, xb - xa, &colour[static_cast<std::size_t>(xa - x0)]);
          for (int x = xa; x < xb; ++x) {
            const float c = cover[static_cast<std::size_t>(x - x0)];
            // Coverage scales colour and alpha together, which keeps the source premultiplied.
            if (c > 0.0f) BlendAs<B>(row[x], Scaled(colour[static_cast<std::size_t>(x - x0)], c));
          }
          t = runEnd;
        }
      }
    }
  });
}

void Canvas::Fill(const Shape& shape, const Paint& paint, const FillStyle& style) {
  const Bounds bounds = ShapeBounds(shape);
  // The visit resolves the shape's type once per fill, so the pixel loops call the matching
  // Distance directly.
  std::visit([&](const auto& s) { FillShape(s, bounds, paint, style); }, shape);
}

void Canvas::FillAll(const Paint& paint, const FillStyle& style) {
  const float w = static_cast<float>(m_width);
  const float h = static_cast<float>(m_height);
  // Grown by a pixel so no edge fade shows at the borders.
  const RoundRect all{{w * 0.5f, h * 0.5f}, {w * 0.5f + 2.0f, h * 0.5f + 2.0f}, 0.0f, 0.0f};
  // The caller's softness is left out on purpose of the full cover: a wide fade would reach inside
  // the border and thin the paint there.
  FillShape(all, ShapeBounds(all), paint, {style.blend, style.opacity, 1.0f});
}

void Canvas::Blur(float sigma) {
  // A sigma of zero or less leaves the picture sharp, which AddShadow relies on for hard shadows.
  if (sigma <= 0.0f || m_pixels.empty()) return;
  // Three boxes of width sqrt(4 sigma^2 + 1) approximate a Gaussian of that sigma.
  const int r =
      std::max(1, static_cast<int>(std::lround((std::sqrt(4.0f * sigma * sigma + 1.0f) - 1.0f) * 0.5f)));
  // Only the painted area and the band the blur can spread into need work.
  int bx0 = m_width, by0 = m_height, bx1 = -1, by1 = -1;
  // Finds the painted box, with bx1 and by1 still inclusive. Rows are visited in rising order, so
  // the last painted row simply overwrites by1.
  for (int y = 0; y < m_height; ++y) {
    const Premul* row = &m_pixels[static_cast<std::size_t>(y) * m_width];
    for (int x = 0; x < m_width; ++x) {
      if (row[x].a > 0.0f) {
        bx0 = std::min(bx0, x);
        bx1 = std::max(bx1, x);
        by0 = std::min(by0, y);
        by1 = y;
      }
    }
  }
  if (bx1 < 0) return;
  // Each pass can carry colour r pixels outwards, so three passes reach 3r. For sigma 2, r is 2
  // and the band is 7 pixels wide.
  const int spread = 3 * r + 1;
  bx0 = std::max(0, bx0 - spread);
  by0 = std::max(0, by0 - spread);
  // The extra 1 turns the inclusive last column into an exclusive end.
  bx1 = std::min(m_width, bx1 + spread + 1);
  by1 = std::min(m_height, by1 + spread + 1);
  // Has the full canvas size so that one index addresses the same pixel in both buffers.
  std::vector<Premul> scratch(m_pixels.size());
  std::vector<Premul> sums;
  const std::size_t origin = static_cast<std::size_t>(by0) * m_width + bx0;
  // A pass blurs rows into scratch and columns back into m_pixels, so neither step overwrites its
  // own input and the result always ends in m_pixels.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = by0; y < by1; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * m_width + bx0;
      BoxRow(&m_pixels[at], &scratch[at], bx1 - bx0, r);
    }
    BoxColumns(&scratch[origin], &m_pixels[origin], bx1 - bx0, by1 - by0, m_width, r, sums);
  }
}

void Canvas::Tint(Color color) {
  const Premul tint = Premul::From(color);
  // Only the old alpha survives: a pixel of alpha 0.5 tinted with a colour of alpha 0.4 ends at
  // 0.2.
  for (Premul& p : m_pixels) p = Scaled(tint, p.a);
}

// Works on a separate canvas so that the picture stays intact until the final Under blend. The
// copy has this canvas's size, so parts moved past the border are cut off before the blur.
void Canvas::AddShadow(Vec2 offset, float sigma, Color color) {
  Canvas shadow(m_width, m_height);
  const int dx = static_cast<int>(std::lround(offset.x));
  const int dy = static_cast<int>(std::lround(offset.y));
  for (int y = 0; y < m_height; ++y) {
    const int sy = y - dy;
    if (sy < 0 || sy >= m_height) continue;
    for (int x = 0; x < m_width; ++x) {
      const int sx = x - dx;
      if (sx < 0 || sx >= m_width) continue;
      shadow.Px(x, y) = Px(sx, sy);
    }
  }
  shadow.Tint(color);
  shadow.Blur(sigma);
  Draw(shadow, {}, Blend::Under);
}

void Canvas::Draw(const Canvas& source, Vec2 offset, Blend blend, float opacity) {
  const int dx = static_cast<int>(std::lround(offset.x));
  const int dy = static_cast<int>(std::lround(offset.y));
  WithBlend(blend, [&](auto mode) {
    constexpr Blend B = decltype(mode)::value;
    // The loop limits clip the source to this canvas, so negative or large offsets need no test
    // per pixel.
    for (int y = std::max(0, dy); y < std::min(m_height, dy + source.m_height); ++y) {
      for (int x = std::max(0, dx); x < std::min(m_width, dx + source.m_width); ++x) {
        const Premul& s = source.m_pixels[static_cast<std::size_t>(y - dy) * source.m_width + (x - dx)];
        if (s.a <= 0.0f) continue;  // a clear source changes nothing in any mode
        BlendAs<B>(Px(x, y), Scaled(s, opacity));
      }
    }
  });
}

void Canvas::DrawImage(const Image& image, float x, float y, float w, float h, Blend blend, float opacity) {
  // Also keeps the divisions by w and h below away from zero.
  if (image.Empty() || w <= 0.0f || h <= 0.0f) return;
  const int iw = image.Width();
  const int ih = image.Height();
  // Premultiplies before filtering, so the colour stored in a transparent texel cannot bleed into
  // its neighbours.
  auto texel = [&image](int tx, int ty) {
    const Rgba8 c = image.At(tx, ty);
    const float a = c.a / 255.0f;
    return Premul{c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a};
  };
  // Covers the pixels the box touches, and partly touched ones are blended without reduced
  // coverage.
  const int x0 = std::max(0, static_cast<int>(std::floor(x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(y)));
  const int x1 = std::min(m_width, static_cast<int>(std::ceil(x + w)));
  const int y1 = std::min(m_height, static_cast<int>(std::ceil(y + h)));
  WithBlend(blend, [&](auto mode) {
    constexpr Blend B = decltype(mode)::value;
    for (int py = y0; py < y1; ++py) {
      // Maps the pixel centre to texel space, where the 0.5 shift puts texel centres on whole
      // numbers. For 4 texels drawn 8 pixels high from y = 0, row 3 gives 3.5 / 8 * 4 - 0.5 =
      // 1.25: texel 1 mixed with a quarter of texel 2.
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
        BlendAs<B>(Px(px, py), Scaled(s, opacity));
      }
    }
  });
}

Color Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
  const Premul& p = m_pixels[static_cast<std::size_t>(y) * m_width + x];
  // Clear pixels have no colour to recover, and this avoids dividing by zero.
  if (p.a <= 0.0f) return Color::Clear();
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

Image Canvas::ToImage() const {
  Image image(m_width, m_height);
  std::uint8_t* out = image.Data();
  for (const Premul& p : m_pixels) {
    const float a = Clamp01(p.a);
    // Undoes the premultiplication: red 0.25 at alpha 0.5 becomes 0.5 and is stored as 128.
    const float inv = a > 0.0f ? 1.0f / a : 0.0f;
    // Tested after rounding, so an alpha too faint for one byte step, such as 0.001, also gives an
    // all-zero pixel.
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
