#pragma once
// Tells the player, once per run and in whatever scene is open, that progress cannot be saved:
// a band across the top of the screen naming the reason ("the disk is full"), shown for a few
// seconds after the first save that fails. The log has the details of every failure.
#include <string>

#include "engine/core/component.hpp"

namespace eng {
class Engine;
class Label;
}  // namespace eng

class SaveProblemNotice : public eng::Component {
 public:
  static constexpr float kShowSeconds = 8.0f;

  // The band's text for a save that failed for `problem`.
  static std::string Text(const std::string& problem);

  void Update(float deltaTime) override;

  eng::Node* band = nullptr;  // hidden until a save fails
  eng::Label* label = nullptr;

 private:
  bool m_shown = false;
  float m_shownFor = 0.0f;
};

// Builds the notice on its own canvas above every scene and keeps it across scene loads.
SaveProblemNotice& AddSaveProblemNotice(eng::Engine& engine);
