#pragma once
// A popup that teaches: a title and a text on the standard panel, with a pointing hand that taps
// a spot of the screen (and an arrow for a way to drag) over the dimmed game. Each SetUp wires the
// buttons afresh, so a popup shown step after step never runs an action twice.
//
// Built by BuildTutorialPopup; the tutorial of a level (game/tutorial_field.hpp) drives it.
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "ui/popups/simple_popup.hpp"

namespace eng {
class Label;
class Node;
}  // namespace eng

class TutorialPopup : public SimplePopup {
 public:
  // --- scene values
  eng::Label* txtTitle = nullptr;
  eng::Node* handIcon = nullptr;  // its pivot is the fingertip
  eng::Node* arrowIcon = nullptr;
  eng::Node* tapRing = nullptr;

  static constexpr float kHandPulseScale = 0.9f;
  static constexpr float kHandSeconds = 0.5f;

  // Sets the texts (an empty one keeps what is shown), the buttons to show and their actions:
  // OK (when `isStatus`) plays the yes sound, hides the popup and runs `onOK`; yes and no (when
  // `isYesNo`) run `onYes` / `onNo`. With neither, the button row is hidden. Hides the pointers.
  void SetUp(const std::string& title, const std::string& contentText, bool isYesNo, bool isStatus,
             std::function<void()> onOK = nullptr, std::function<void()> onYes = nullptr,
             std::function<void()> onNo = nullptr);
  // SetUp's texts and buttons, then the slide in.
  void ShowStep(const std::string& title, const std::string& contentText, std::function<void()> onOK);

  // Shows the hand at `pos` - (0, moveY) in canvas units, turned by `rotation` degrees; it pulses
  // and rises by `moveY` and back without end, so its fingertip taps at `pos`.
  void ShowHandIcon(eng::Vec2 pos, float rotation, float moveY);
  // Shows the arrow with its tip at `pos`, turned by `rotation` degrees (0 points up).
  void ShowArrow(eng::Vec2 pos, float rotation);
  void HidePointers();
  // The pointers stand outside the panel: they go at once, the panel slides out.
  void Hide() override;

 private:
  bool m_buttonsShown = true;
};

namespace ui {
// The standard tutorial popup under `parent`: a panel of `size` resting `y` above the screen's
// centre, an OK button, and the hand, arrow and tap ring (hidden). Hidden and inactive until the
// caller activates it.
TutorialPopup* BuildTutorialPopup(eng::Node& parent, eng::Vec2 size, float y);
}  // namespace ui
