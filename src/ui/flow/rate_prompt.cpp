/*
 * Builds the rating popup once and shows it on demand. BuildRatePrompt lays out the panel,
 * connects each answer's callback to its button and stores the labels in the popup. ShowRatePrompt
 * later fills in the texts through SetUp, so the buttons are created with empty captions.
 */
#include "ui/flow/rate_prompt.hpp"

#include <string>

#include "engine/core/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/popups/rate_game_popup.hpp"

namespace {
// Gives null when the button, its "Text" child or the label on that child is absent, so the
// popup's text fields can be null.
eng::Label* ButtonText(eng::Button* button) {
  eng::Node* text = button ? button->GetNode().Find("Text") : nullptr;
  return text ? text->GetComponent<eng::Label>() : nullptr;
}
}  // namespace

RateGamePopup& BuildRatePrompt(eng::Node& canvas, RateAnswers answers) {
  ui::PopupLook look;
  look.size = {620.0f, 760.0f};
  look.title = std::string(1, ' ');  // a ribbon, whose title SetUp writes
  look.yesNo = false;
  look.bodyFontSize = 34.0f;
  look.closeButton = true;
  auto* popup = ui::BuildPopup<RateGamePopup>(canvas, "RateGamePopup", look);
  popup->IsClosedOnEsc = true;
  popup->txtTitle = ui::PopupTitle(*popup);
  eng::Node& panel = *ui::PopupPanel(*popup);
  // The body takes the top half; the answers stand under it.
  if (popup->txtContent) {
    auto* rect = popup->txtContent->GetNode().GetComponent<eng::RectTransform>();
    rect->SetSizeDelta({540.0f, 300.0f});
    rect->SetAnchoredPosition({0.0f, 140.0f});
    popup->txtContent->SetWordWrap(true);
  }
  // One size for the three answers: their centres are 105 units apart and each is 92 high, which
  // leaves a gap of 13.
  const eng::Vec2 pill{440.0f, 92.0f};
  popup->btnRate = ui::AddButton(panel, "Rate", "", {0.0f, -90.0f}, pill, ui::kGreenButton, answers.rateMe);
  popup->btnDislike =
      ui::AddButton(panel, "Dislike", "", {0.0f, -195.0f}, pill, ui::kBlueButton, answers.dislike);
  popup->btnNoThanks =
      ui::AddButton(panel, "NoThanks", "", {0.0f, -300.0f}, pill, ui::kRedButton, answers.noThanks);
  popup->txtRateFiveStarButton = ButtonText(popup->btnRate);
  popup->txtDislikeButton = ButtonText(popup->btnDislike);
  popup->txtNoThanksButton = ButtonText(popup->btnNoThanks);
  popup->GetNode().SetActive(true);
  return *popup;
}

void ShowRatePrompt(RateGamePopup& popup, const XMLRate& texts) {
  // The node is activated and the texts are set before ShowUp, so the popup never appears with the
  // blank title and captions it was built with.
  popup.GetNode().SetActive(true);
  popup.SetUp(texts);
  popup.ShowUp({}, true, false, false);
}
