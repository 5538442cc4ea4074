/*
 * Fills in the picture and the count of a purchase popup, skipping an element that is not set.
 */
#include "ui/popups/purchase_confirm_popup.hpp"

#include "engine/ui/label.hpp"
#include "engine/ui/ui_image.hpp"

void PurchaseConfirmPopup::SetUp(const std::string& spriteAvatar, int quantity) {
  if (avatar) avatar->SetTexture(spriteAvatar);
  if (txtNum) txtNum->SetText("x" + std::to_string(quantity));
}
