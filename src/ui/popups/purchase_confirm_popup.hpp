#pragma once
// "You got x3": a picture of what was bought and how many.
#include <string>

#include "ui/popups/simple_popup.hpp"

class PurchaseConfirmPopup : public SimplePopup {
 public:
  eng::UiImage* avatar = nullptr;
  eng::Label* txtNum = nullptr;

  void SetUp(const std::string& spriteAvatar, int quantity);
};
