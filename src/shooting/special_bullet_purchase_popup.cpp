/*
 * Builds and runs the coin shop for one kind of special ball. SetUp stores the kind as ballID,
 * which OnPurchase later turns back into the kind to credit, so it has to run before a pack is
 * bought. ShowUp refreshes the coin total at each opening. OnPurchase either opens the linked
 * question or takes the price, credits the bar and closes the shop.
 */
#include "shooting/special_bullet_purchase_popup.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/data_controller.hpp"
#include "shooting/special_bullet_bar.hpp"
#include "shooting/special_bullet_info_helper.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

// An id outside the helper's table leaves the name, description and picture name empty. Widgets
// that are not set are skipped.
void SpecialBulletPurchasePopup::SetUp(int id) {
  const SpecialBulletInfoHelper& info = SpecialBulletInfoHelper::Instance();
  ballID = id;
  const std::string picture = info.GetAvatar(id);
  if (txtContent) txtContent->SetText(std::string(info.GetName(id)));
  if (imgAvatar) imgAvatar->SetTexture(picture);
  if (txtDesc) txtDesc->SetText(std::string(info.PackageDesc(id)));
  for (std::size_t i = 0; i < kPacks; ++i) {
    if (packsAvatar[i]) packsAvatar[i]->SetTexture(picture);
    if (packsPriceText[i]) packsPriceText[i]->SetText(std::to_string(packsPrice[i]));
    if (packsQuantityText[i]) packsQuantityText[i]->SetText("x" + std::to_string(packsQuantity[i]));
  }
}

void SpecialBulletPurchasePopup::ShowUp(const std::string& text, bool isYesNo, bool isStatus, bool isError) {
  // Written at opening and not in SetUp, since the total can change between two openings. A
  // purchase needs no refresh because it closes the popup.
  if (txtCoins)
    txtCoins->SetText("Your coins: " + std::to_string(DataController::Instance().Player.TotalCoin));
  SimplePopup::ShowUp(text, isYesNo, isStatus, isError);
}

void SpecialBulletPurchasePopup::OnPurchase(int index) {
  // A press while the popup is not active must not charge the player, so it is dropped, as is an
  // index without a pack.
  if (index < 0 || index >= kPacks || !IsActive) return;
  const auto pack = static_cast<std::size_t>(index);
  // A reference, so the subtraction below changes the player's total directly. Coins equal to the
  // price are enough: 69 buys pack 1 and leaves 0, while 68 opens the question and takes nothing.
  int& coins = DataController::Instance().Player.TotalCoin;
  if (coins < packsPrice[pack]) {
    SoundController::Instance().PlaySingle(UISfxController::SfxPopupClose);
    if (confirmPopup) confirmPopup->ShowUp(kNotEnough, true);
    return;
  }
  coins -= packsPrice[pack];
  if (SpecialBulletBar* bar = SpecialBulletBar::Instance())
    bar->CreditPack(SpecialBulletInfoHelper::GetBubbleType(ballID), packsQuantity[pack]);
  SoundController::Instance().PlaySingle(UISfxController::SfxBuySuccess);
  Hide();
}

SpecialBulletPurchasePopup* BuildSpecialBulletPurchasePopup(eng::Node& parent) {
  ui::PopupLook look;
  look.size = {640.0f, 820.0f};
  look.title = "SHOP";
  look.yesNo = false;
  look.closeButton = true;
  look.bodyFontSize = 44.0f;
  auto* popup = ui::BuildPopup<SpecialBulletPurchasePopup>(parent, "SpecialBulletPurchase", look);
  popup->unscaledTime = true;
  popup->IsClosedOnEsc = true;
  eng::Node& panel = *ui::PopupPanel(*popup);
  // The kind's name under the ribbon, its picture and what it does.
  popup->txtContent->Rect().SetSizeDelta({520.0f, 56.0f});
  popup->txtContent->Rect().SetAnchoredPosition({0.0f, 300.0f});
  auto* avatar = ui::AddRect(panel, "Avatar", {0.5f, 0.5f}, {0.0f, 195.0f}, {130.0f, 130.0f})
                     ->AddComponent<eng::UiImage>();
  avatar->SetRaycastTarget(false);
  popup->imgAvatar = avatar;
  popup->txtDesc =
      ui::AddLabel(panel, "Desc", {0.5f, 0.5f}, {0.0f, 75.0f}, {540.0f, 90.0f}, 30.0f, ui::kPanelText);
  popup->txtDesc->SetWordWrap(true);
  popup->txtDesc->SetShrinkToFit(true);
  // Three packs side by side: the ball and its count on an inset, the price on a green button.
  for (int i = 0; i < SpecialBulletPurchasePopup::kPacks; ++i) {
    const auto pack = static_cast<std::size_t>(i);
    // Centres fall at -195, 0 and 195. With insets 176 wide this leaves gaps of 19 and a row of
    // 566 inside the 640 panel.
    const float x = -195.0f + 195.0f * static_cast<float>(i);
    eng::Node* inset = ui::AddRect(panel, "Pack", {0.5f, 0.5f}, {x, -70.0f}, {176.0f, 170.0f});
    auto* back = inset->AddComponent<eng::UiImage>();
    back->SetTexture("ui/panel/inner");
    back->SetType(eng::ImageType::Sliced);
    back->SetRaycastTarget(false);
    auto* ball = ui::AddRect(*inset, "Ball", {0.5f, 0.5f}, {0.0f, 22.0f}, {96.0f, 96.0f})
                     ->AddComponent<eng::UiImage>();
    ball->SetRaycastTarget(false);
    popup->packsAvatar[pack] = ball;
    popup->packsQuantityText[pack] = ui::AddLabel(*inset, "Quantity", {0.5f, 0.5f}, {0.0f, -54.0f},
                                                  {160.0f, 44.0f}, 36.0f, ui::kPanelText);
    // The button hangs on the panel, not on the inset, and shares its x to stand below it. The
    // pack number is captured by value because i changes with the loop.
    eng::Button* buy = ui::AddButton(panel, "Buy", "", {x, -205.0f}, {176.0f, 84.0f}, ui::kGreenButton,
                                     [popup, i] { popup->OnPurchase(i); });
    ui::AddRect(buy->GetNode(), "Coin", {0.5f, 0.5f}, {-44.0f, 4.0f}, {44.0f, 44.0f})
        ->AddComponent<eng::UiImage>()
        ->SetTexture("ui/icon/coin");
    // The label spans -22 to 58 and the coin -66 to -22, so the two meet without overlapping.
    popup->packsPriceText[pack] =
        ui::AddLabel(buy->GetNode(), "Price", {0.5f, 0.5f}, {18.0f, 4.0f}, {80.0f, 48.0f}, 38.0f);
  }
  popup->txtCoins =
      ui::AddLabel(panel, "Coins", {0.5f, 0.5f}, {0.0f, -320.0f}, {500.0f, 44.0f}, 32.0f, ui::kPanelText);

  // The question over the shop.
  ui::PopupLook ask;
  ask.size = {580.0f, 420.0f};
  ask.bodyFontSize = 36.0f;
  auto* confirm = ui::BuildPopup<SimplePopup>(parent, "NotEnoughCoin", ask);
  confirm->unscaledTime = true;
  confirm->txtContent->SetWordWrap(true);
  confirm->ParentPopup = popup;
  popup->confirmPopup = confirm;
  // Both nodes are switched on last, once their widgets and the links between the two popups are
  // set.
  confirm->GetNode().SetActive(true);
  popup->GetNode().SetActive(true);
  return popup;
}
