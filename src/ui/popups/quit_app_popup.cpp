#include "ui/popups/quit_app_popup.hpp"

#include <cstdlib>

void QuitAppPopup::OnYesButton() {
  SimplePopup::OnYesButton();
  // Progress is flushed by every writer when it changes, so nothing is pending here.
  if (quitApplication)
    quitApplication();
  else
    std::exit(EXIT_SUCCESS);
}
