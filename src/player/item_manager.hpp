#pragma once
// Shop prices and character identifiers of the item catalogue.

struct ItemManager {
  static constexpr int price_Item1 = 20;
  static constexpr int price_Item2 = 30;
  static constexpr int price_Item3 = 40;
  static constexpr int Character1 = 1;
  static constexpr int Character2 = 2;
  static constexpr int Character3 = 3;
};
