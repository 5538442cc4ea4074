#pragma once
// The coin counter: shows the player's coins when it starts (coins change only in the shop, which
// redraws it through SetCoinText).
#include "engine/core/component.hpp"

namespace eng {
class Label;
}

class CoinField : public eng::Component {
 public:
  ~CoinField() override;
  static CoinField* Instance() { return s_instance; }

  eng::Label* txtCoin = nullptr;

  void SetCoinText();

 protected:
  void Start() override;

 private:
  static inline CoinField* s_instance = nullptr;
};
