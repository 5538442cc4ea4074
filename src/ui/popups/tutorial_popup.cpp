/*
 * Reuses one popup for a series of tutorial steps and points at places on the screen with a hand,
 * a ring and an arrow. A step first replaces texts and callbacks through SetUp, then opens through
 * the base ShowUp. SetUp clears the pointers, so a step's pointers must be shown after it. The
 * pointers hang from the root rather than the panel, so they take no part in its slide and are
 * switched off separately.
 */
#include "ui/popups/tutorial_popup.hpp"

#include "engine/core/node.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {
// The hand's tweens loop without end, so switching the node off is not enough: they have to be
// killed as well.
void Stop(eng::Node* node) {
  if (!node) return;
  eng::Tweens().KillTweensOf(*node);
  node->SetActive(false);
}
}  // namespace

void TutorialPopup::SetUp(const std::string& title, const std::string& contentText, bool isYesNo,
                          bool isStatus, std::function<void()> onOK, std::function<void()> onYes,
                          std::function<void()> onNo) {
  if (txtTitle && !title.empty()) txtTitle->SetText(title);
  if (txtContent && !contentText.empty()) txtContent->SetText(contentText);
  // Replaced, not added: the same popup is set up again for every step.
  SetOnButtonOK([onOK = std::move(onOK)] {
    SoundController::Instance().PlaySingle(UISfxController::SfxPopupYes);
    if (onOK) onOK();
  });
  SetOnButtonYes(std::move(onYes));
  SetOnButtonNo(std::move(onNo));
  m_buttonsShown = isYesNo || isStatus;
  if (gridBtn) gridBtn->SetActive(m_buttonsShown);
  HidePointers();
}

void TutorialPopup::ShowStep(const std::string& title, const std::string& contentText,
                             std::function<void()> onOK) {
  // SetUp has to come first: it replaces the OK list, and ShowUp then puts Hide back into it. The
  // body text is already written, so ShowUp gets an empty one.
  SetUp(title, contentText, false, true, std::move(onOK));
  ShowUp({}, false, true);
}

void TutorialPopup::ShowHandIcon(eng::Vec2 pos, float rotation, float moveY) {
  if (!handIcon) return;
  eng::Tweens().KillTweensOf(*handIcon);
  handIcon->SetActive(true);
  // Starts moveY below the target and rises to it: with pos.y = 100 and moveY = 30 the hand swings
  // between 70 and 100.
  handIcon->SetLocalPosition(pos - eng::Vec2{0.0f, moveY});
  handIcon->SetLocalRotation(rotation);
  // An earlier pulse may have been stopped halfway, so the scale is reset before the new one
  // starts from it.
  handIcon->SetLocalScale({1.0f, 1.0f});
  // Scale and movement share the same duration, easing and yoyo loop, so the hand reaches its
  // pulse scale just as it arrives at the target.
  eng::ScaleTo(*handIcon, kHandPulseScale, kHandSeconds)
      .SetEase(eng::Ease::InQuad)
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetUnscaled(unscaledTime);
  eng::LocalMoveYTo(*handIcon, pos.y, kHandSeconds)
      .SetEase(eng::Ease::InQuad)
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetUnscaled(unscaledTime);
  // The ring stays still on the target while the hand moves.
  if (tapRing) {
    tapRing->SetActive(true);
    tapRing->SetLocalPosition(pos);
  }
}

// Leaves the hand and ring alone, so a step may show both kinds of pointer.
void TutorialPopup::ShowArrow(eng::Vec2 pos, float rotation) {
  if (!arrowIcon) return;
  arrowIcon->SetActive(true);
  arrowIcon->SetLocalPosition(pos);
  arrowIcon->SetLocalRotation(rotation);
}

void TutorialPopup::Hide() {
  // Done before the base call, so the pointers vanish at once instead of lingering while the panel
  // slides out.
  HidePointers();
  SimplePopup::Hide();
}

void TutorialPopup::HidePointers() {
  Stop(handIcon);
  Stop(arrowIcon);
  Stop(tapRing);
}

namespace ui {

TutorialPopup* BuildTutorialPopup(eng::Node& parent, eng::Vec2 size, float y) {
  // Every page sets its own title; the ribbon is there from the start.
  const PopupLook look{
      .size = size, .y = y, .title = "Tutorial", .bodyFontSize = 38.0f, .yesNo = false, .ok = true};
  TutorialPopup* popup = BuildPopup<TutorialPopup>(parent, "Tutorial", look);
  // Found because the look above has a title; with an empty one there would be no ribbon and this
  // would be null.
  popup->txtTitle = PopupTitle(*popup);
  eng::Node& root = popup->GetNode();
  // The pivot is the point that touches: the fingertip, the arrow's tip, the ring's middle.
  auto pointer = [&root](const char* name, const char* picture, eng::Vec2 pictureSize, eng::Vec2 pivot) {
    eng::Node* node = AddRect(root, name, {0.5f, 0.5f}, {0.0f, 0.0f}, pictureSize);
    // Replaces the centred pivot from AddRect, so a position given later places the touching point
    // and rotation turns around it.
    node->GetComponent<eng::RectTransform>()->SetPivot(pivot);
    auto* image = node->AddComponent<eng::UiImage>();
    image->SetTexture(picture);
    // Touches pass through to whatever is being pointed at.
    image->SetRaycastTarget(false);
    node->SetActive(false);
    return node;
  };
  // Drawn over the panel and the cover, in this order: the ring under the hand.
  popup->tapRing = pointer("TapRing", "ui/tutorial/ring", {120.0f, 120.0f}, {0.5f, 0.5f});
  // The arrow's tip lies 8 below the top edge of a picture 160 high, a pivot y of 0.95. The hand's
  // fingertip is 56 from the left and 4 below the top, giving 0.4375 and 0.975.
  popup->arrowIcon = pointer("Arrow", "ui/tutorial/arrow", {96.0f, 160.0f}, {0.5f, 1.0f - 8.0f / 160.0f});
  popup->handIcon =
      pointer("Hand", "ui/tutorial/hand", {128.0f, 160.0f}, {56.0f / 128.0f, 1.0f - 4.0f / 160.0f});
  return popup;
}

}  // namespace ui
