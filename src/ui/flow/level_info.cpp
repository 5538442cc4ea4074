/*
 * Builds and fills the popup that stands between choosing a level and playing it. SetUp stores the
 * chosen level in Global::Level, and OnPlay only switches to the game scene, so SetUp has to run
 * for the wanted level first. BuildLevelInfo creates the parts SetUp writes to, but leaves
 * touchPadSelectLevel for its caller to set.
 */
#include "ui/flow/level_info.hpp"

#include <string>

#include "ads/ad_manager.hpp"
#include "engine/core/node.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/global.hpp"
#include "player/pref_keys.hpp"
#include "ui/flow/scene_names.hpp"
#include "ui/flow/touch_pad_select_level.hpp"
#include "ui/flow/ui_controller.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/popups/ui_rate.hpp"

void LevelInfo::SetUp(int level, int rating) {
  // Emptied at every choice of a level, so nothing picked for an earlier one carries over.
  if (Global::GameBoosts) Global::GameBoosts->clear();
  Global::Level = level;
  if (txtLevel) txtLevel->SetText("Level " + std::to_string(level));
  if (rate) rate->SetUp(rating, UIRateType::Enable);
  if (txtContent) {
    // A level without a stored score reads as 0, which selects the invitation; a stored 4200 gives
    // "Best score 4200".
    const int best = eng::Prefs::Instance().GetInt(PrefKey::ScoreLevel(level), 0);
    txtContent->SetText(best > 0 ? "Best score " + std::to_string(best) : "Clear the board to win!");
  }
  if (touchPadSelectLevel) touchPadSelectLevel->StopMoving();
}

void LevelInfo::OnPlay() {
  if (AdManager* ads = AdManager::Instance()) {
    ads->HideBanner();
    ads->RequestInterstitialWinGame();
  }
  UIController::Instance().SwitchScene(kGameScene);
}

void LevelInfo::OnYesButton() {
  SimplePopup::OnYesButton();
  OnPlay();
}

LevelInfo& BuildLevelInfo(eng::Node& canvas) {
  ui::PopupLook look;
  look.size = {560.0f, 520.0f};
  look.title = "Level";
  look.bodyFontSize = 34.0f;
  look.closeButton = true;
  auto* popup = ui::BuildPopup<LevelInfo>(canvas, "LevelInfo", look);
  popup->IsClosedOnEsc = true;
  popup->txtLevel = ui::PopupTitle(*popup);
  eng::Node& panel = *ui::PopupPanel(*popup);
  // Three star slots; the earned stars come in over them.
  eng::Node* stars = ui::AddRect(panel, "Stars", {0.5f, 0.5f}, {0.0f, 70.0f}, {420.0f, 140.0f});
  popup->rate = stars->AddComponent<UIRate>();
  popup->rate->fillSprite = "ui/star/on";
  for (int i = 0; i < 3; ++i) {
    // The middle star is raised and larger: the centres are (-130, 0), (0, 16) and (130, 0), the
    // sizes 110, 130 and 110.
    const eng::Vec2 at{(i - 1) * 130.0f, i == 1 ? 16.0f : 0.0f};
    const float size = i == 1 ? 130.0f : 110.0f;
    eng::Node* slot = ui::AddRect(*stars, "Slot", {0.5f, 0.5f}, at, {size, size});
    slot->AddComponent<eng::UiImage>()->SetTexture("ui/star/off");
    eng::Node* star = ui::AddRect(*stars, "Star", {0.5f, 0.5f}, at, {size, size});
    auto* image = star->AddComponent<eng::UiImage>();
    image->SetTexture("ui/star/on");
    image->SetRaycastTarget(false);
    star->SetActive(false);
    // Pushed from left to right, so entry i is the star lying over slot i.
    popup->rate->fillAvatars.push_back(image);
  }
  if (popup->txtContent) {
    popup->txtContent->GetNode().SetLocalPosition({0.0f, -45.0f});
  }
  // Skips a missing button or one without a "Text" child, but a "Text" node that is found must
  // carry a Label.
  auto label = [](eng::Button* button, const char* text) {
    eng::Node* node = button ? button->GetNode().Find("Text") : nullptr;
    if (node) node->GetComponent<eng::Label>()->SetText(text);
  };
  label(popup->btnYes, "Play");
  label(popup->btnNo, "Close");
  popup->GetNode().SetActive(true);
  return *popup;
}
