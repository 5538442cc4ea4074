#pragma once
// The rating prompt as the map and the home screen show it: the texts of the player's language,
// three answers stacked under the body (rate five stars, dislike, no thanks). The screen gives
// each answer its action. We have no store page to send the player to, so rating stores the
// answer and thanks the player, and nothing is opened.
#include <functional>

namespace eng {
class Node;
}
class RateGamePopup;
struct XMLRate;

struct RateAnswers {
  std::function<void()> rateMe, dislike, noThanks;
};

RateGamePopup& BuildRatePrompt(eng::Node& canvas, RateAnswers answers);
// Sets the texts and shows the prompt.
void ShowRatePrompt(RateGamePopup& popup, const XMLRate& texts);
