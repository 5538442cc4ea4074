#include "engine/ui/graphic.hpp"

#include "engine/core/node.hpp"

namespace eng {

RectTransform& Graphic::Rect() {
  if (!m_rect || m_rect->IsDestroyed()) {
    m_rect = GetNode().GetComponent<RectTransform>();
    if (!m_rect) m_rect = GetNode().AddComponent<RectTransform>();
  }
  return *m_rect;
}

}  // namespace eng
