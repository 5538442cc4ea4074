/*
 * Writes the player's coin total into a label and makes the counter started last the shared
 * instance.
 */
#include "ui/widgets/coin_field.hpp"

#include <string>

#include "engine/ui/label.hpp"
#include "player/data_controller.hpp"

CoinField::~CoinField() {
  // An older counter must not clear a newer one's place.
  if (s_instance == this) s_instance = nullptr;
}

void CoinField::Start() {
  s_instance = this;
  SetCoinText();
}

void CoinField::SetCoinText() {
  if (txtCoin) txtCoin->SetText(std::to_string(DataController::Instance().Player.TotalCoin));
}
