#include "ui/effects/edge_effect.hpp"

#include <cmath>

#include "engine/tween/tween_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_raw_image.hpp"
#include "engine/ui/ui_tweens.hpp"

void EdgeEffect::Awake() { FitUv(); }

void EdgeEffect::FitUv() {
  if (!edges.empty() && edges.front())
    m_uvSize = {1.0f, edges.front()->Rect().LocalRect().Size().y / kUnitsPerDot};
}

void EdgeEffect::Update(float /*deltaTime*/) {
  // Hidden edges draw nothing, so their dots need not move.
  if (m_state == State::Hidden) return;
  for (eng::UiRawImage* edge : edges) {
    if (!edge) continue;
    // Kept within one repeat, which looks the same and keeps the float precise.
    const float y = std::fmod(edge->GetUvRect().position.y + dotMoveSpeed, 1.0f);
    edge->SetUvRect({{0.0f, y}, m_uvSize});
  }
}

void EdgeEffect::ShowEdges() {
  if (m_state == State::Shown) return;
  m_state = State::Shown;
  FitUv();
  for (eng::UiRawImage* edge : edges) {
    if (!edge) continue;
    eng::Tweens().KillTweensOf(*edge);
    edge->SetUvRect({edge->GetUvRect().position, m_uvSize});
    eng::FadeTo(*edge, 1.0f, kFadeSeconds);
  }
}

void EdgeEffect::HideEdges() {
  if (m_state != State::Shown) return;
  m_state = State::Hiding;
  for (eng::UiRawImage* edge : edges) {
    if (!edge) continue;
    eng::Tweens().KillTweensOf(*edge);
    // The dots keep crawling while they fade; they stop once they are gone.
    eng::FadeTo(*edge, 0.0f, kFadeSeconds).OnComplete([this] {
      if (m_state == State::Hiding) m_state = State::Hidden;
    });
  }
}
