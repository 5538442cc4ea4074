/*
 * Builds the mesh for a textured or plain rectangle and, when the context carries a log, records
 * what is shown. Draw gets texture, colour, rectangle and matrix from PrepareDrawing and fills the
 * context's mesh with one quad, up to nine quads for a sliced picture, or a partial quad or fan
 * for a fill. Positions stay in the rectangle's own space, y up, until toPixels is applied, while
 * v runs down.
 */
#include "engine/ui/ui_image.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/texture_library.hpp"

namespace eng {

namespace {

// Texture coordinates of a point of the rectangle (v runs down the texture).
Vec2 UvOf(const UiRect& rect, Vec2 p) {
  // With y from 0 to 100, a point at y = 25 has v = 0.75. A side of zero length gives 0 instead of
  // a division by zero.
  const Vec2 size = rect.Size();
  return {size.x != 0 ? (p.x - rect.min.x) / size.x : 0.0f,
          size.y != 0 ? 1.0f - (p.y - rect.min.y) / size.y : 0.0f};
}

// Where the ray from the rectangle's centre at `degrees` leaves the rectangle.
Vec2 EdgePoint(const UiRect& rect, float degrees) {
  const Vec2 c = rect.Center();
  const Vec2 half = rect.Size() * 0.5f;
  const Vec2 d{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
  // The nearer side along the ray wins. In a 200 x 100 rectangle at 45 degrees the sides are about
  // 141.4 and 70.7 away, so the ray leaves through the top at (50, 50) from the centre. A side
  // almost parallel to the ray is left out.
  float t = 1e30f;
  if (std::fabs(d.x) > 1e-6f) t = std::min(t, half.x / std::fabs(d.x));
  if (std::fabs(d.y) > 1e-6f) t = std::min(t, half.y / std::fabs(d.y));
  return c + d * t;
}

}  // namespace

void UiImage::Draw(DrawContext& context) {
  const std::optional<Drawing> drawing = PrepareDrawing(context, m_texture);
  if (!drawing) return;
  const auto& [texture, color, rect, toPixels] = *drawing;
  if (context.log) {
    DrawnItem item{DrawnItem::Kind::Image, m_texture, {}, {}, color, 0};
    UiRect shown = rect;
    // A filled bar shows the filled part only.
    if (m_type == ImageType::Filled && m_method != FillMethod::Radial360) {
      const bool horizontal = m_method == FillMethod::Horizontal;
      const float length = (horizontal ? rect.Size().x : rect.Size().y) * m_fillAmount;
      float& lo = horizontal ? shown.min.x : shown.min.y;
      float& hi = horizontal ? shown.max.x : shown.max.y;
      if (m_origin == FillOrigin::Left || m_origin == FillOrigin::Bottom)
        hi = lo + length;
      else
        lo = hi - length;
    }
    DrawLog::Box(toPixels, shown.min, shown.max, item);
    if (m_type != ImageType::Filled || m_fillAmount > 0.0f) context.log->Add(std::move(item));
  }
  Mesh& mesh = context.mesh;
  mesh.Clear();
  switch (m_type) {
    case ImageType::Simple:
      mesh.AddQuad(toPixels, rect.min, rect.max, {0, 0}, {1, 1}, color, texture);
      break;
    case ImageType::Sliced:
      AddSliced(mesh, toPixels, rect, texture, color,
                m_border.Any() || m_texture.empty() ? m_border : context.textures.Border(m_texture));
      break;
    case ImageType::Filled:
      AddFilled(mesh, toPixels, rect, texture, color);
      break;
  }
  mesh.Draw(context.renderer, texture);
}

void UiImage::AddSliced(Mesh& mesh, const Affine& toPixels, UiRect rect, const Texture* texture, Color color,
                        const SliceBorder& border) const {
  const Vec2 texSize = texture
                           ? Vec2{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}
                           : Vec2{1, 1};
  // Border sizes on screen, shrunk together when the rectangle is smaller than both borders.
  float left = border.left * m_unitsPerPixel, right = border.right * m_unitsPerPixel;
  float bottom = border.bottom * m_unitsPerPixel, top = border.top * m_unitsPerPixel;
  const Vec2 size = rect.Size();
  // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 and 20; that leaves no width for the
  // middle column, and empty cells are skipped below.
  if (left + right > size.x) {
    const float k = size.x / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > size.y) {
    const float k = size.y / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const std::array<float, 4> xs{rect.min.x, rect.min.x + left, rect.max.x - right, rect.max.x};
  const std::array<float, 4> ys{rect.min.y, rect.min.y + bottom, rect.max.y - top, rect.max.y};
  // These use the unscaled borders in texture pixels, so a shrunken border still shows its whole
  // strip of the picture. The v values fall from 1 to 0 because ys climbs from the bottom.
  const std::array<float, 4> us{0, border.left / texSize.x, 1 - border.right / texSize.x, 1};
  const std::array<float, 4> vs{1, 1 - border.bottom / texSize.y, border.top / texSize.y, 0};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad(toPixels, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]},
                   color, texture);
    }
}

void UiImage::AddFilled(Mesh& mesh, const Affine& toPixels, UiRect rect, const Texture* texture,
                        Color color) const {
  const float f = m_fillAmount;
  if (f <= 0.0f) return;
  if (m_method != FillMethod::Radial360) {
    UiRect part = rect;
    const Vec2 size = rect.Size();
    if (m_method == FillMethod::Horizontal) {
      if (m_origin == FillOrigin::Right)
        part.min.x = rect.max.x - size.x * f;
      else
        part.max.x = rect.min.x + size.x * f;
    } else {
      if (m_origin == FillOrigin::Top)
        part.min.y = rect.max.y - size.y * f;
      else
        part.max.y = rect.min.y + size.y * f;
    }
    // Measured against the full rectangle, so the picture is cut off and not squeezed: a quarter
    // fill from the left takes u from 0 to 0.25.
    const Vec2 uvTopLeft = UvOf(rect, {part.min.x, part.max.y});
    const Vec2 uvBottomRight = UvOf(rect, {part.max.x, part.min.y});
    mesh.AddQuad(toPixels, part.min, part.max, uvTopLeft, uvBottomRight, color, texture);
    return;
  }
  // A fan from the centre over the swept angle, with a vertex at every corner passed on the way.
  const float start = m_origin == FillOrigin::Right  ? 0.0f
                      : m_origin == FillOrigin::Top  ? 90.0f
                      : m_origin == FillOrigin::Left ? 180.0f
                                                     : 270.0f;
  const float sign = m_clockwise ? -1.0f : 1.0f;
  const float sweep = f * 360.0f;
  const Vec2 half = rect.Size() * 0.5f;
  const float cornerAngle = std::atan2(half.y, half.x) * kRadToDeg;
  std::vector<float> steps;
  for (float corner : {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle}) {
    // How far along the sweep the corner lies, in (0, 360).
    float along = std::fmod(sign * (corner - start) + 720.0f, 360.0f);
    // In a 200 x 100 rectangle filled clockwise from the top, the corner at 26.6 degrees lies 63.4
    // along, so a fill of 0.25 (sweep 90) bends there. Adding 720 keeps fmod's argument positive.
    // The strict bounds leave out a corner that coincides with the start or the end, which gets
    // its own vertex anyway.
    if (along > 0.0f && along < sweep) steps.push_back(along);
  }
  std::sort(steps.begin(), steps.end());
  // Each kept corner lies before the end of the sweep, so the end can go last without another
  // sort. The fan needs this order because each triangle joins the previous edge point to the
  // next.
  steps.push_back(sweep);
  const Vec2 centre = rect.Center();
  const int c = mesh.AddVertex(toPixels.Apply(centre), color, UvOf(rect, centre));
  Vec2 previous = EdgePoint(rect, start);
  int prev = mesh.AddVertex(toPixels.Apply(previous), color, UvOf(rect, previous));
  for (float along : steps) {
    const Vec2 p = EdgePoint(rect, start + sign * along);
    const int next = mesh.AddVertex(toPixels.Apply(p), color, UvOf(rect, p));
    mesh.AddTriangle(c, prev, next);
    prev = next;
  }
}

}  // namespace eng
