#pragma once
// The settings panel: a gear that opens a column of the sound switch, the music switch and, where
// the run has a home screen, the home button. Opening it plays its own clip; the switches show the
// sound controller's state each time the panel opens.
#include <functional>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "ui/sound/toggle_field.hpp"

namespace eng {
class Button;
class Node;
class Toggle;
}  // namespace eng

class SettingField : public ToggleField {
 public:
  // The scene the home button opens.
  static constexpr const char* kHomeScene = "Home";
  // Size of the gear and of each widget, and the rise between widgets.
  static constexpr float kButtonSize = 110.0f;
  static constexpr float kRise = 125.0f;

  void SetSwitches(eng::Toggle* sound, eng::Toggle* music);
  // What the home button does: the screen's own way home (the map asks for the rating prompt
  // first); without one it opens the home screen at once.
  std::function<void()> onHome;
  // Opens the home screen (a run without one has no home button).
  void OnHomeButton();
  void Show() override;

 protected:
  void Start() override;

 private:
  void ShowSwitchStates();

  eng::Handle<eng::Toggle> m_sound;
  eng::Handle<eng::Toggle> m_music;
};

// Builds the panel under `parent`: the gear at `at` from the `anchor` point of the parent's
// rectangle, the widgets rising above it. The panel starts closed. The home screen's own panel
// has no home button.
SettingField& BuildSettingField(eng::Node& parent, eng::Vec2 anchor, eng::Vec2 at, bool homeButton = true);
