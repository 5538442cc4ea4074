#pragma once
// "Quit the game?": yes ends the program at once.
#include <functional>

#include "ui/popups/simple_popup.hpp"

class QuitAppPopup : public SimplePopup {
 public:
  // What ends the program; the default leaves the process at once, as a phone app's quit does.
  std::function<void()> quitApplication;

  void OnYesButton() override;
};
