#pragma once
// Rows of light dots along the play area's side edges that crawl upward once shown: the game
// lights them when the last few shots are left. Each edge is a raw image whose texture window is
// one texture wide and one dot per 22 units high; the window moves by `dotMoveSpeed` of the
// texture every step. The edges start transparent; ShowEdges fades them in over 1 s and
// HideEdges (when shots come back) out again.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {
class UiRawImage;
}

class EdgeEffect : public eng::Component {
 public:
  static constexpr float kUnitsPerDot = 22.0f;
  static constexpr float kFadeSeconds = 1.0f;

  std::vector<eng::UiRawImage*> edges;
  float dotMoveSpeed = -0.01f;

  eng::Vec2 UvSize() const { return m_uvSize; }
  // Again while shown does nothing; while hiding it comes back.
  void ShowEdges();
  void HideEdges();
  bool Shown() const { return m_state == State::Shown; }

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  enum class State { Hidden, Shown, Hiding };
  // One texture across, a dot per 22 units down the first edge as it is laid out now.
  void FitUv();

  eng::Vec2 m_uvSize{1.0f, 1.0f};
  State m_state = State::Hidden;
};
