/*
 * Builds popup interfaces as trees of nodes, each part starting from a rectangle that then gets
 * its label, picture or button. DressPopup combines these parts into a whole popup and stores the
 * pieces in the SimplePopup fields, which the popup's own code reads later. Popups must be dressed
 * before their root is activated, because waking wires the buttons found in those fields. The
 * lookups at the end find parts again by node name, so the names given while building must match
 * the ones searched for.
 */
#include "ui/popups/popup_parts.hpp"

#include <algorithm>

#include "engine/render/particle_burst.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"

namespace ui {

// The pivot is the centre, so `at` places the middle of the rectangle relative to the anchor point
// of the parent, whatever the size.
eng::Node* AddRect(eng::Node& parent, const char* name, eng::Vec2 anchor, eng::Vec2 at, eng::Vec2 size) {
  eng::Node* node = parent.CreateChild(name);
  auto* rect = node->AddComponent<eng::RectTransform>();
  rect->SetAnchor(anchor);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return node;
}

eng::Label* AddLabel(eng::Node& parent, const char* name, eng::Vec2 anchor, eng::Vec2 at, eng::Vec2 size,
                     float fontSize, eng::Color color) {
  auto* label = AddRect(parent, name, anchor, at, size)->AddComponent<eng::Label>();
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  // The colour itself selects the style: light text gets an outline and a shadow to stand out over
  // art, while text in other colours, such as kPanelText, stays plain.
  if (color == kLightText) {
    label->SetOutline(eng::Color::RGBA8(40, 24, 80, 220), 2.0f);
    label->SetShadow(eng::Color::Black().WithAlpha(0.5f), {0.0f, -3.0f});
  }
  return label;
}

eng::UiImage* AddPicture(eng::Node& parent, const char* name, const char* picture, eng::Vec2 anchor,
                         eng::Vec2 at, eng::Vec2 size) {
  auto* image = AddRect(parent, name, anchor, at, size)->AddComponent<eng::UiImage>();
  image->SetTexture(picture);
  image->SetRaycastTarget(false);
  return image;
}

// Unlike AddPicture, this leaves the raycast target setting as the component has it.
eng::UiImage* AddBackdrop(eng::Node& parent, const char* name, const char* picture) {
  eng::Node* node = parent.CreateChild(name);
  node->AddComponent<eng::RectTransform>()->Stretch();
  auto* image = node->AddComponent<eng::UiImage>();
  image->SetTexture(picture);
  image->SetType(eng::ImageType::Sliced);
  return image;
}

eng::Button* AddButton(eng::Node& parent, const char* name, const std::string& text, eng::Vec2 at,
                       eng::Vec2 size, const char* picture, std::function<void()> action) {
  eng::Node* node = AddRect(parent, name, {0.5f, 0.5f}, at, size);
  auto* image = node->AddComponent<eng::UiImage>();
  image->SetTexture(picture);
  image->SetType(eng::ImageType::Sliced);
  auto* button = node->AddComponent<eng::Button>();
  if (action) button->AddListener(std::move(action));
  // The pill's rounded ends and its lip take about a fifth of the width and of the height.
  const eng::Vec2 inside{size.x * 0.8f, size.y * 0.8f};
  // The font follows the pill's height up to a cap: a height of 96 gives min(40, 43.2) = 40, a
  // height of 60 gives 27. AddLabel turns off raycasts on the text, so a press on the words still
  // reaches the button.
  eng::Label* label =
      AddLabel(*node, "Text", {0.5f, 0.5f}, {0.0f, size.y * 0.04f}, inside, std::min(40.0f, size.y * 0.45f));
  label->SetText(text);
  label->SetShrinkToFit(true);
  return button;
}

// Depends on AddButton naming its label "Text"; a null button gives null, so callers can pass an
// optional field directly.
eng::Label* ButtonText(eng::Button* button) {
  eng::Node* text = button ? button->GetNode().Find("Text") : nullptr;
  return text ? text->GetComponent<eng::Label>() : nullptr;
}

eng::Button* AddIconButton(eng::Node& parent, const char* name, const char* icon, eng::Vec2 anchor,
                           eng::Vec2 at, float size, std::function<void()> action) {
  eng::Node* node = AddRect(parent, name, anchor, at, {size, size});
  node->AddComponent<eng::UiImage>()->SetTexture("ui/button/round");
  auto* button = node->AddComponent<eng::Button>();
  if (action) button->AddListener(std::move(action));
  // For a size of 84 the icon is 50.4 wide and raised by 3.36. It takes no raycasts, so presses
  // land on the round button behind it.
  eng::Node* glyph = AddRect(*node, "Icon", {0.5f, 0.5f}, {0.0f, size * 0.04f}, {size * 0.6f, size * 0.6f});
  auto* picture = glyph->AddComponent<eng::UiImage>();
  picture->SetTexture(icon);
  picture->SetRaycastTarget(false);
  return button;
}

// Expects the popup component to be on the root already, as BuildPopup arranges. The cover is
// created before the panel so that the panel is drawn over it.
void DressPopup(SimplePopup& popup, const PopupLook& look) {
  eng::Node& root = popup.GetNode();
  root.AddComponent<eng::RectTransform>()->Stretch();

  // The cover dims the screen and keeps presses off what lies under the popup.
  eng::Node* coverNode = root.CreateChild("Cover");
  coverNode->AddComponent<eng::RectTransform>()->Stretch();
  popup.cover = coverNode->AddComponent<eng::UiImage>();
  popup.cover->SetTexture("ui/cover");
  // Starts fully transparent; ShowUp fades it up to kCoverAlpha.
  popup.cover->SetColor(eng::Color::RGBA8(8, 6, 30, 0));
  coverNode->SetActive(false);

  // The panel is built at its resting place, look.y, which Awake reads to work out where the slide
  // begins.
  eng::Node* panel = AddRect(root, "Content", {0.5f, 0.5f}, {0.0f, look.y}, look.size);
  popup.content = panel->AddComponent<eng::FadeGroup>();
  AddBackdrop(*panel, "Panel", "ui/panel");
  const eng::Vec2 size = look.size;
  // The body fills what the ribbon and buttons leave. For the default 600 by 420 with a title, the
  // top is 210 - 40 - 40 = 130, the buttons sit at -130 and the bottom is -70, so the text is 200
  // high and centred on 30. With neither title nor buttons it runs from 170 to -170.
  float bodyTop = size.y * 0.5f - 40.0f;
  if (!look.title.empty()) {
    // Centred on the panel's top edge, so half of its height rises above the panel, and it
    // overhangs each side by 30.
    eng::Node* ribbon = AddRect(*panel, "Ribbon", {0.5f, 1.0f}, {0.0f, 0.0f}, {size.x + 60.0f, 112.0f});
    ribbon->AddComponent<eng::UiImage>()->SetTexture("ui/ribbon");
    ribbon->GetComponent<eng::UiImage>()->SetType(eng::ImageType::Sliced);
    eng::Label* title =
        AddLabel(*ribbon, "Title", {0.5f, 0.5f}, {0.0f, 4.0f}, {size.x - 60.0f, 70.0f}, 44.0f);
    title->SetText(look.title);
    title->SetShrinkToFit(true);
    bodyTop -= 40.0f;
  }
  const bool buttons = look.yesNo || look.ok;
  const float buttonsY = -size.y * 0.5f + 80.0f;
  const float bodyBottom = buttons ? buttonsY + 60.0f : -size.y * 0.5f + 40.0f;
  popup.txtContent = AddLabel(*panel, "Text", {0.5f, 0.5f}, {0.0f, (bodyTop + bodyBottom) * 0.5f},
                              {size.x - 80.0f, bodyTop - bodyBottom}, look.bodyFontSize, kPanelText);
  popup.txtContent->SetShrinkToFit(true);
  popup.txtContent->SetLineSpacing(1.1f);
  if (buttons) {
    popup.gridBtn = AddRect(*panel, "Buttons", {0.5f, 0.5f}, {0.0f, buttonsY}, {size.x - 60.0f, 100.0f});
    // Pills are 220 wide on panels from 540 up and narrower below that: a 500 panel gives 200. The
    // offset of half a pill plus 16 keeps a gap of 32 between yes and no at any width.
    const eng::Vec2 pill{std::min(220.0f, size.x * 0.5f - 50.0f), 96.0f};
    const float apart = pill.x * 0.5f + 16.0f;
    if (look.yesNo) {
      popup.btnYes = AddButton(*popup.gridBtn, "Yes", "Yes", {-apart, 0.0f}, pill, kGreenButton);
      popup.btnNo = AddButton(*popup.gridBtn, "No", "No", {apart, 0.0f}, pill, kRedButton);
    }
    // OK takes the middle of the row, where it overlaps yes and no; the flags passed to ShowUp
    // decide which of them are visible.
    if (look.ok) popup.btnOK = AddButton(*popup.gridBtn, "OK", "OK", {0.0f, 0.0f}, pill, kGreenButton);
  }
  if (look.closeButton) {
    // The close button is wired here because Awake handles only yes, no and OK. The pointer stays
    // usable as long as the popup lives, and the button sits under that popup's own root.
    SimplePopup* self = &popup;
    AddIconButton(*panel, "Close", "ui/icon/close", {1.0f, 1.0f}, {-10.0f, -10.0f}, 84.0f,
                  [self] { self->OnCloseButton(); });
  }
  // ShowUp reverses both settings when the popup opens.
  panel->SetActive(false);
  popup.content->SetBlocksRaycasts(false);
}

eng::ParticleBurst* AddStarBurst(eng::Node& parent, eng::Vec2 anchor, eng::Vec2 at, int count, float speed,
                                 float spread, std::uint64_t seed) {
  auto* burst = AddRect(parent, "Burst", anchor, at, {10.0f, 10.0f})->AddComponent<eng::ParticleBurst>();
  // Speeds and gravity both scale with `speed`, which keeps the shape of the arc in proportion: a
  // speed of 300 throws stars at 141 to 300 and pulls them down at 420.
  burst->Settings() = {.count = count,
                       .speedMin = speed * 0.47f,
                       .speedMax = speed,
                       .lifetimeMin = 0.3f,
                       .lifetimeMax = 0.65f,
                       .sizeMin = 14.0f,
                       .sizeMax = 28.0f,
                       .gravity = {0.0f, -speed * 1.4f},
                       .startColor = kGoldText,
                       .direction = 90.0f,
                       .spread = spread,
                       .texture = "fx/star",
                       .worldSpace = false};
  burst->SetSeed(seed);
  return burst;
}

// A popup built without yes and no buttons is left unchanged. AddButton made the labels shrink to
// fit, so longer words stay inside the pill.
void SetAnswers(SimplePopup& popup, const std::string& yes, const std::string& no) {
  if (eng::Label* label = ButtonText(popup.btnYes)) label->SetText(yes);
  if (eng::Label* label = ButtonText(popup.btnNo)) label->SetText(no);
}

// Null when the popup was dressed without a title, since the ribbon is then not created.
eng::Label* PopupTitle(SimplePopup& popup) {
  eng::Node* title = popup.content ? popup.content->GetNode().Find("Ribbon/Title") : nullptr;
  return title ? title->GetComponent<eng::Label>() : nullptr;
}

// Null until DressPopup has set `content`; after BuildPopup it can be dereferenced.
eng::Node* PopupPanel(SimplePopup& popup) { return popup.content ? &popup.content->GetNode() : nullptr; }

}  // namespace ui
