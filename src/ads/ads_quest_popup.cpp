/*
 * Builds the yes/no popup from the shared popup parts and routes its answers to two callbacks that
 * the caller supplies. Build creates the look, Awake hooks the popup's buttons to OnOK and
 * OnCancel, and SetIndex swaps in the picture and both callbacks for the next question. Closing
 * goes through OnCancel as well, so one callback covers both ways of refusing.
 */
#include "ads/ads_quest_popup.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/popups/popup_parts.hpp"

AdsQuestPopup* AdsQuestPopup::Build(eng::Node& parent) {
  ui::PopupLook look;
  look.size = {580.0f, 620.0f};
  look.title = "FREE GIFT";
  look.bodyFontSize = 38.0f;
  auto* popup = ui::BuildPopup<AdsQuestPopup>(parent, "AdsQuest", look);
  eng::Node& panel = *ui::PopupPanel(*popup);
  // The gift sits in an inset, with a glow behind it.
  eng::Node* inset = ui::AddRect(panel, "Gift", {0.5f, 0.5f}, {0.0f, 120.0f}, {220.0f, 220.0f});
  auto* well = inset->AddComponent<eng::UiImage>();
  well->SetTexture("ui/panel/inner");
  well->SetType(eng::ImageType::Sliced);
  well->SetRaycastTarget(false);
  ui::AddPicture(*inset, "Glow", "fx/glow", {0.5f, 0.5f}, {}, {210.0f, 210.0f});
  popup->picture = ui::AddPicture(*inset, "Picture", "", {0.5f, 0.5f}, {}, {150.0f, 150.0f});
  eng::RectTransform& body = popup->txtContent->Rect();
  body.SetSizeDelta({500.0f, 110.0f});
  body.SetAnchoredPosition({0.0f, -75.0f});
  popup->txtContent->SetWordWrap(true);
  popup->txtContent->SetText("Watch an advert to get this ball?");
  ui::SetAnswers(*popup, "Watch", "No, thanks");
  return popup;
}

void AdsQuestPopup::Awake() {
  SimplePopup::Awake();
  // The answers run after the popup's own (which hides it).
  SetOnButtonYes([this] { OnOK(); });
  SetOnButtonNo([this] { OnCancel(); });
}

void AdsQuestPopup::SetIndex(int index, std::function<void()> okAction, std::function<void()> cancel) {
  okAct = std::move(okAction);
  cancelAct = std::move(cancel);
  // The answers are stored before this check, so a popup without a picture slot still answers.
  if (!picture) return;
  // With the seven sprites the header lists, 0 to 6 are known; -1 or 7 hides the picture node and
  // leaves its old texture alone.
  const bool known = index >= 0 && index < static_cast<int>(sprites.size());
  picture->GetNode().SetActive(known);
  if (known) picture->SetTexture(sprites[static_cast<std::size_t>(index)]);
}

void AdsQuestPopup::OnOK() {
  if (okAct) okAct();
}

void AdsQuestPopup::OnCancel() {
  if (cancelAct) cancelAct();
}

void AdsQuestPopup::OnCloseButton() {
  SimplePopup::OnCloseButton();
  OnCancel();
}
