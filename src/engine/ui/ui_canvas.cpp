/*
 * Draws a canvas's node tree, finds the graphics under a point, and converts points between the
 * screen and a node. Collect orders the root canvases; DrawLayer lays one out, extends the view
 * matrix and walks its nodes, parents first. Raycast walks them in the same order without laying
 * out, so it sees the rectangles as the last layout left them, and later hits lie on top. A node's
 * fade, mask and raycast blocking act on its whole subtree.
 */
#include "engine/ui/ui_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/rect_mask.hpp"

namespace eng {

namespace {

constexpr Vec2 kCentre = Screen::kReferenceSize * 0.5f;

UiCanvas* EnabledCanvas(const Node& node) {
  UiCanvas* canvas = node.GetComponent<UiCanvas>();
  return canvas && canvas->Enabled() ? canvas : nullptr;
}

// The canvas a node is drawn by: the outermost enabled canvas above it.
const UiCanvas* OwningCanvas(const Node& node) {
  const UiCanvas* found = nullptr;
  // The loop runs on to the root and lets each later find replace the earlier one, so the
  // outermost canvas wins; null when there is none.
  for (const Node* n = &node; n; n = n->Parent())
    if (const UiCanvas* c = EnabledCanvas(*n)) found = c;
  return found;
}

// Upright pixel box around the node's rectangle, intersected with `clip`.
PixelRect MaskBox(Node& node, const Affine& view, const std::optional<PixelRect>& clip) {
  const RectTransform* rect = node.GetComponent<RectTransform>();
  const UiRect local = rect ? rect->LocalRect() : UiRect{};
  const Affine toPixels = view * node.WorldMatrix();
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  // All four corners are needed because the node may be rotated; the box then reaches beyond the
  // rectangle itself.
  for (Vec2 corner : {local.min, local.max, Vec2{local.min.x, local.max.y}, Vec2{local.max.x, local.min.y}}) {
    const Vec2 p = toPixels.Apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  int x0 = static_cast<int>(std::lround(lo.x)), y0 = static_cast<int>(std::lround(lo.y));
  int x1 = static_cast<int>(std::lround(hi.x)), y1 = static_cast<int>(std::lround(hi.y));
  if (clip) {
    x0 = std::max(x0, clip->x);
    y0 = std::max(y0, clip->y);
    x1 = std::min(x1, clip->x + clip->w);
    y1 = std::min(y1, clip->y + clip->h);
  }
  // Boxes that don't overlap give crossed edges, such as x0 = 50 and x1 = 30; the width then
  // becomes 0, not -20.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool MaskEnabled(const Node& node) {
  const RectMask* mask = node.GetComponent<RectMask>();
  return mask && mask->Enabled();
}

// Alpha and clip are passed by value, so what a node changes reaches its own subtree and not its
// siblings.
void DrawTree(Node& node, DrawContext& context, float alpha, std::optional<PixelRect> clip) {
  if (!node.ActiveInHierarchy()) return;
  if (const FadeGroup* group = node.GetComponent<FadeGroup>(); group && group->Enabled())
    alpha *= group->Alpha();
  if (alpha <= 0.0f) return;
  const bool masked = MaskEnabled(node);
  const std::optional<PixelRect> outer = clip;
  if (masked) {
    clip = MaskBox(node, context.view, clip);
    context.renderer.SetClip(&*clip);
  }
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    auto* renderable = dynamic_cast<Renderable*>(node.ComponentAt(i));
    if (!renderable || !renderable->IsActiveAndEnabled()) continue;
    context.alpha = alpha;
    renderable->Draw(context);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) DrawTree(*node.Child(i), context, alpha, clip);
  // The clip set above would otherwise stay on for later siblings, so the surrounding box, or
  // none, is put back.
  if (masked) context.renderer.SetClip(outer ? &*outer : nullptr);
}

}  // namespace

void UiCanvas::Awake() {
  Rect();
  if (Engine::HasCurrent()) Engine::Current().Service<InputSystem>();
}

Vec2 UiCanvas::SizeOn(const Screen& screen) const {
  return m_fit == CanvasFit::Reference ? Screen::kReferenceSize : screen.VisibleSize();
}

RectTransform& UiCanvas::Rect() {
  if (!m_rect || m_rect->IsDestroyed()) {
    m_rect = GetNode().GetComponent<RectTransform>();
    if (!m_rect) m_rect = GetNode().AddComponent<RectTransform>();
  }
  return *m_rect;
}

void UiCanvas::Layout(const Screen& screen) {
  RectTransform& rect = Rect();
  const Vec2 size = SizeOn(screen);
  // The canvas node has no parent rectangle: its size delta is its size.
  if (rect.SizeDelta() != size)
    rect.SetSizeDelta(size);
  else
    rect.Layout();
}

void UiCanvas::DrawLayer(DrawContext& context) {
  Layout(context.screen);
  const Affine screenFromCanvas{1, 0, 0, 1, kCentre.x, kCentre.y};
  // Read right to left: world to canvas space, origin from the centre to the bottom-left corner,
  // then the caller's view. Canvas point (0, 0) becomes (360, 640) in reference units. The context
  // keeps the changed view after the call.
  context.view = context.view * screenFromCanvas * GetNode().WorldMatrix().Inverse();
  DrawTree(GetNode(), context, 1.0f, std::nullopt);
}

namespace {

void RaycastTree(Node& node, Vec2 canvasPoint, const Affine& canvasFromWorld, std::vector<Graphic*>& hits) {
  if (!node.ActiveInHierarchy()) return;
  if (const FadeGroup* group = node.GetComponent<FadeGroup>();
      group && group->Enabled() && !group->BlocksRaycasts())
    return;
  const Affine localFromCanvas = (canvasFromWorld * node.WorldMatrix()).Inverse();
  const Vec2 local = localFromCanvas.Apply(canvasPoint);
  // The point is tested in the node's own space, so a rotated mask cuts along its true edges here,
  // while MaskBox clips to an upright box. A miss, or a mask without a rectangle, drops the
  // children too.
  if (MaskEnabled(node)) {
    const RectTransform* rect = node.GetComponent<RectTransform>();
    if (!rect || !rect->LocalRect().Contains(local)) return;
  }
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i));
    if (graphic && graphic->IsActiveAndEnabled() && graphic->RaycastTarget() && graphic->HitsLocal(local))
      hits.push_back(graphic);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    RaycastTree(*node.Child(i), canvasPoint, canvasFromWorld, hits);
}

}  // namespace

void UiCanvas::Raycast(Vec2 screenPoint, std::vector<Graphic*>& hits) {
  RaycastTree(GetNode(), screenPoint - kCentre, GetNode().WorldMatrix().Inverse(), hits);
}

Vec2 UiCanvas::ScreenToLocal(const Node& node, Vec2 screenPoint) {
  // Screen (400, 700) is canvas point (40, 60); it goes through world space into the node's.
  // LocalToScreen makes the same trip backwards.
  const Vec2 canvasPoint = screenPoint - kCentre;
  const UiCanvas* canvas = OwningCanvas(node);
  const Vec2 world = canvas ? canvas->GetNode().TransformPoint(canvasPoint) : canvasPoint;
  return node.InverseTransformPoint(world);
}

Vec2 UiCanvas::LocalToScreen(const Node& node, Vec2 local) {
  const Vec2 world = node.TransformPoint(local);
  const UiCanvas* canvas = OwningCanvas(node);
  return (canvas ? canvas->GetNode().InverseTransformPoint(world) : world) + kCentre;
}

namespace {
void CollectCanvases(Node& node, std::vector<UiCanvas*>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (UiCanvas* canvas = node.GetComponent<UiCanvas>()) {
    if (canvas->Enabled()) out.push_back(canvas);
    return;  // a disabled canvas hides and shuts its whole tree
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectCanvases(*node.Child(i), out);
}
}  // namespace

void UiCanvas::Collect(Engine& engine, std::vector<UiCanvas*>& out) {
  // Only the entries appended here are sorted; what the caller already had in the list stays in
  // place. The sort is stable and scene canvases are collected first, so at equal order the
  // persistent ones come later, on top.
  const std::size_t first = out.size();
  CollectCanvases(engine.SceneContainer(), out);
  CollectCanvases(engine.PersistentContainer(), out);
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                   [](const UiCanvas* a, const UiCanvas* b) { return a->SortOrder() < b->SortOrder(); });
}

}  // namespace eng
