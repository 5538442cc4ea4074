/*
 * Lays out the screen for a lost level and announces it. Build runs while the root is still
 * inactive, and ShowUp later refreshes the level number, lets the base popup start its slide-in,
 * then plays the sounds.
 */
#include "ui/popups/defeat_popup.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/global.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

DefeatPopup* DefeatPopup::Build(eng::Node& parent) {
  ui::PopupLook look;
  look.size = {580.0f, 560.0f};
  look.title = "LEVEL FAILED";
  look.bodyFontSize = 44.0f;
  auto* popup = ui::BuildPopup<DefeatPopup>(parent, "Defeat", look);
  eng::Node& panel = *ui::PopupPanel(*popup);
  popup->txtLevel =
      ui::AddLabel(panel, "Level", {0.5f, 0.5f}, {0.0f, 185.0f}, {480.0f, 50.0f}, 36.0f, ui::kPanelText);
  // The stars the level could have given, left grey.
  for (int i = 0; i < 3; ++i) {
    // The middle star is larger and sits 12 higher: i = 0, 1, 2 gives x = -120, 0, 120.
    const float size = i == 1 ? 112.0f : 92.0f;
    ui::AddPicture(panel, "Star", "ui/star/off", {0.5f, 0.5f},
                   {-120.0f + 120.0f * static_cast<float>(i), i == 1 ? 92.0f : 80.0f}, {size, size});
  }
  // DressPopup gave the body all the room between ribbon and buttons, which the stars now share.
  // At 120 high and centred on -50 it spans -110 to 10, clear of the stars above and the buttons
  // below.
  eng::RectTransform& body = popup->txtContent->Rect();
  body.SetSizeDelta({500.0f, 120.0f});
  body.SetAnchoredPosition({0.0f, -50.0f});
  popup->txtContent->SetText("Out of shots!\nTry again?");
  ui::SetAnswers(*popup, "Retry", "Map");
  return popup;
}

void DefeatPopup::ShowUp(const std::string& text, bool isYesNo, bool isStatus, bool isError) {
  if (txtLevel) txtLevel->SetText("Level " + std::to_string(Global::Level));
  SimplePopup::ShowUp(text, isYesNo, isStatus, isError);
  SoundController::Instance().PlaySingle(UISfxController::SfxVoiceFailed.Pick(m_voices));
  SoundController::Instance().PlaySingle(UISfxController::SfxFailed);
}
