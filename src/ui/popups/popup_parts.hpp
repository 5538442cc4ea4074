#pragma once
// The game's interface parts, built in code the way every screen uses them: anchored rectangles,
// labels with the house shadow, pill buttons from the art (texts shrink to fit them), round icon
// buttons, and the standard popup: a dimming cover and a cream panel with an optional ribbon title,
// a body text and a row of yes / no / OK buttons.
//
//   auto* popup = BuildPopup<SimplePopup>(*canvasNode, "Confirm", {.size = {560, 380}});
//   popup->IsClosedOnEsc = true;
//   popup->GetNode().SetActive(true);  // wakes it: the buttons are wired then
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"
#include "ui/popups/simple_popup.hpp"

namespace eng {
class Button;
class Label;
class ParticleBurst;
class UiImage;
}  // namespace eng

namespace ui {

// Pill pictures of the art.
inline constexpr const char* kGreenButton = "ui/button/green";
inline constexpr const char* kBlueButton = "ui/button/blue";
inline constexpr const char* kRedButton = "ui/button/red";
inline constexpr const char* kOrangeButton = "ui/button/orange";
// Text colours: on the cream panel, and the light one over dark art.
inline constexpr eng::Color kPanelText = eng::Color::RGBA8(110, 62, 30);
inline constexpr eng::Color kLightText = eng::Color::RGBA8(255, 255, 255);
// Scores and points.
inline constexpr eng::Color kGoldText = eng::Color::RGBA8(255, 226, 120);

eng::Node* AddRect(eng::Node& parent, const char* name, eng::Vec2 anchor, eng::Vec2 at, eng::Vec2 size);
eng::Label* AddLabel(eng::Node& parent, const char* name, eng::Vec2 anchor, eng::Vec2 at, eng::Vec2 size,
                     float fontSize, eng::Color color = kLightText);
// A picture that lets touches through to what lies under it.
eng::UiImage* AddPicture(eng::Node& parent, const char* name, const char* picture, eng::Vec2 anchor,
                         eng::Vec2 at, eng::Vec2 size);
// A sliced picture filling the whole of `parent`.
eng::UiImage* AddBackdrop(eng::Node& parent, const char* name, const char* picture);
// A pill button with a text (its label is the child "Text", shrunk to fit inside the pill).
eng::Button* AddButton(eng::Node& parent, const char* name, const std::string& text, eng::Vec2 at,
                       eng::Vec2 size, const char* picture, std::function<void()> action = nullptr);
// The text of a pill button; null when it has none.
eng::Label* ButtonText(eng::Button* button);
// A round button with an icon picture ("ui/icon/pause").
eng::Button* AddIconButton(eng::Node& parent, const char* name, const char* icon, eng::Vec2 anchor,
                           eng::Vec2 at, float size, std::function<void()> action = nullptr);

// A puff of gold stars thrown from a point of `parent` (moving with it) each time it plays:
// `count` stars at speeds up to `speed`, over `spread` degrees around straight up.
eng::ParticleBurst* AddStarBurst(eng::Node& parent, eng::Vec2 anchor, eng::Vec2 at, int count, float speed,
                                 float spread, std::uint64_t seed);

struct PopupLook {
  eng::Vec2 size{600.0f, 420.0f};
  float y = 0.0f;     // the panel's resting height from the screen centre
  std::string title;  // on a ribbon over the top edge; none when empty
  float bodyFontSize = 40.0f;
  bool yesNo = true;  // yes and no buttons
  bool ok = false;    // an OK button
  bool closeButton = false;
};

// Fills a popup's nodes and base fields under its (still inactive) root.
void DressPopup(SimplePopup& popup, const PopupLook& look);
eng::Label* PopupTitle(SimplePopup& popup);
// Words the yes and no buttons say instead of "Yes" and "No".
void SetAnswers(SimplePopup& popup, const std::string& yes, const std::string& no);
eng::Node* PopupPanel(SimplePopup& popup);

// A popup of type T under `parent`, hidden and inactive: set its own fields, then activate it.
template <class T>
T* BuildPopup(eng::Node& parent, const char* name, const PopupLook& look) {
  eng::Node* root = parent.CreateChild(name);
  root->SetActive(false);
  T* popup = root->AddComponent<T>();
  DressPopup(*popup, look);
  return popup;
}

}  // namespace ui
