/*
 * Puts the texts of an XMLRate on the rating prompt and reports the player's answer to analytics.
 * The two halves are independent: an answer can be logged without a popup.
 */
#include "ui/popups/rate_game_popup.hpp"

#include "engine/core/engine.hpp"
#include "engine/services/analytics.hpp"
#include "engine/ui/label.hpp"

namespace {
// Lets SetUp fill a prompt that lacks some of its labels.
void Show(eng::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}
}  // namespace

void RateGamePopup::SetUp(const XMLRate& languages) {
  Show(txtContent, languages.Value(XMLRate::Body));
  Show(txtTitle, languages.Value(XMLRate::Title));
  Show(txtDislikeButton, languages.Value(XMLRate::Dislike));
  Show(txtNoThanksButton, languages.Value(XMLRate::Decline));
  Show(txtRateFiveStarButton, languages.Value(XMLRate::Title));
}

// `answer` carries a code from the Answer enum, so RateMe is sent as 3.
void RateGamePopup::LogEventTally(int level, int answer, const std::string& where) {
  eng::AnalyticsEvent event{"rate_dialog_ev", {}};
  event.Add("rate_dialog_ev_level", static_cast<std::int64_t>(level))
      .Add("rate_dialog_ev_btn_clk", static_cast<std::int64_t>(answer))
      .Add("rate_dialog_ev_from_where ", where);
  eng::Engine::Current().Service<eng::Analytics>().LogEvent(event);
}
