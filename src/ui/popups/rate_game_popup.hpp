#pragma once
// The rate-the-game prompt: a body text, a title and three answers (rate five stars, dislike,
// no thanks). The screen that shows it decides what each answer stores.
#include <string>

#include "ui/popups/simple_popup.hpp"
#include "ui/popups/xml_rate.hpp"

namespace eng {
class Button;
}

class RateGamePopup : public SimplePopup {
 public:
  // The answers' codes in the rating event.
  enum Answer { Dislike = 1, NoThanks = 2, RateMe = 3 };

  eng::Label* txtTitle = nullptr;
  eng::Label* txtDislikeButton = nullptr;
  eng::Label* txtNoThanksButton = nullptr;
  eng::Label* txtRateFiveStarButton = nullptr;
  eng::Button* btnRate = nullptr;
  eng::Button* btnDislike = nullptr;
  eng::Button* btnNoThanks = nullptr;

  void SetUp(const XMLRate& languages);
  // Sends "rate_dialog_ev" with the level, the answer and the screen ("GameScene", ...).
  static void LogEventTally(int level, int answer, const std::string& where);
};
