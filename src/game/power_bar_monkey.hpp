#pragma once
// The monkey's menu of five power balls: a row of buttons that springs out of the monkey's bag
// and folds back into it. Each widget remembers where it was laid out, waits folded and clear at
// the bag, and while a fold runs nothing toggles.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace eng {
class FadeGroup;
class Node;
}  // namespace eng

class PowerBarMonkey : public eng::Component {
 public:
  static constexpr float kShowFadeSeconds = 0.02f;
  static constexpr float kMoveSeconds = 0.2f;
  static constexpr float kHideFadeSeconds = 0.2f;
  static constexpr float kStagger = 0.01f;
  static constexpr float kHideFadeStagger = 0.1f;

  eng::Node* content = nullptr;
  std::vector<eng::FadeGroup*> widgets;

  bool IsOpen() const;
  bool IsTweening() const { return m_isTweening; }
  void Toggle();
  void Show();
  void Hide();

 protected:
  void Start() override;

 private:
  void Fold();
  std::vector<float> m_widgetX;
  bool m_folded = false;
  bool m_isTweening = false;
};
