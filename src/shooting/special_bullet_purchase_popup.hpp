#pragma once
// The shop for one special ball: three packs for coins. A pack the player's coins do not cover
// asks whether to get more coins (a yes/no question that only closes: the game sells no coins);
// a pack they cover is paid and credited through the special-ball bar (bought balls last the
// run, as coins do) and the popup closes.
#include <array>
#include <string>

#include "ui/popups/simple_popup.hpp"

namespace eng {
class Label;
class Node;
class UiImage;
}  // namespace eng

class SpecialBulletPurchasePopup : public SimplePopup {
 public:
  static constexpr int kPacks = 3;
  static constexpr std::array<int, kPacks> packsQuantity{3, 9, 18};
  static constexpr std::array<int, kPacks> packsPrice{11, 69, 99};
  static constexpr const char* kNotEnough = "Not enough Coin. Do you want to purchase more Coin?";

  // --- scene values
  std::array<eng::UiImage*, kPacks> packsAvatar{};
  std::array<eng::Label*, kPacks> packsPriceText{};
  std::array<eng::Label*, kPacks> packsQuantityText{};
  eng::Label* txtDesc = nullptr;
  eng::Label* txtCoins = nullptr;  // the coins the player has
  eng::UiImage* imgAvatar = nullptr;
  SimplePopup* confirmPopup = nullptr;

  // The kind on sale, as an index of SpecialBulletInfoHelper.
  int ballID = 0;

  // Fills the popup for kind index `id`.
  void SetUp(int id);
  // Bound to the pack buttons.
  void OnPurchase(int index);
  void ShowUp(const std::string& text = {}, bool isYesNo = false, bool isStatus = false,
              bool isError = false) override;
};

// Builds the popup (hidden) and its question under `parent`, a full-screen interface node.
SpecialBulletPurchasePopup* BuildSpecialBulletPurchasePopup(eng::Node& parent);
