/*
 * Sizes a rectangle to cover its parent at a fixed width-to-height ratio, comparing the parent's
 * size each frame with the one last fitted.
 */
#include "ui/widgets/bg_adjust.hpp"

#include "engine/core/node.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/rect_transform.hpp"

void BgAdjust::Start() {
  if (!scaleTarget) scaleTarget = GetNode().GetComponent<eng::RectTransform>();
  if (presetRatio <= 0.0f) presetRatio = eng::Screen::kReferenceSize.x / eng::Screen::kReferenceSize.y;
  Fit();
}

void BgAdjust::Update(float /*deltaTime*/) {
  // A window that changes shape gets its background fitted again.
  if (scaleTarget && scaleTarget->ParentRect().Size() != m_fittedTo) Fit();
}

void BgAdjust::Fit() {
  if (!scaleTarget || presetRatio <= 0.0f) return;
  const eng::Vec2 area = scaleTarget->ParentRect().Size();
  // Noted even when the area is empty, so Update waits for the next change of size instead of
  // fitting again every frame.
  m_fittedTo = area;
  if (area.x <= 0.0f || area.y <= 0.0f) return;
  // A picture of ratio 0.5 in a 1000 x 800 area (1.25) becomes 1000 wide and 2000 high.
  if (presetRatio <= area.x / area.y) {
    scaleTarget->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    scaleTarget->SetSizeDelta({0.0f, area.x / presetRatio});
  } else {
    scaleTarget->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    scaleTarget->SetSizeDelta({area.y * presetRatio, 0.0f});
  }
  scaleTarget->SetAnchoredPosition({0.0f, 0.0f});
}
