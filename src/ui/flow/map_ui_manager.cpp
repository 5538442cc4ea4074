/*
 * Runs the level map's screen: chosen nodes, the typed level number, the way home and the rating
 * prompt. A level starts by one of two routes: OnLevelSelect opens the info popup, which does the
 * switching itself, while OnPreselectPlayButton checks the typed level, sets Global::Level and
 * switches directly. Leaving goes through OnHomeRequest, which lets the rating prompt step in
 * first. Whether it does depends on two stored values, CountOpenGames and IsDoneRating, so the
 * decision outlasts this screen.
 */
#include "ui/flow/map_ui_manager.hpp"

#include <charconv>

#include "ads/ad_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/services/analytics.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_field.hpp"
#include "player/global.hpp"
#include "player/pref_keys.hpp"
#include "ui/flow/level_info.hpp"
#include "ui/flow/playable_levels.hpp"
#include "ui/flow/rate_prompt.hpp"
#include "ui/flow/scene_names.hpp"
#include "ui/flow/ui_controller.hpp"
#include "ui/popups/rate_game_popup.hpp"
#include "ui/popups/simple_popup.hpp"
#include "ui/sound/music_catalogue.hpp"
#include "ui/sound/setting_field.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {
constexpr const char* kRatingScene = "MapLevelScene";
}

void MapUIManagerUnLimitLevel::Awake() {
  s_instance = this;
  eng::Prefs::Instance().SetInt(PrefKey::CurrentScene, 1);
  if (AdManager* ads = AdManager::Instance()) ads->RequestInterstitialQuitGame();
}

void MapUIManagerUnLimitLevel::OnDestroy() {
  // If a new map screen wakes before the old one is destroyed, the pointer is already the new
  // one's and must not be cleared.
  if (s_instance == this) s_instance = nullptr;
}

void MapUIManagerUnLimitLevel::Start() {
  rateLanguage = XMLRate::ForSystemLanguage();
  eng::Engine::Current().Service<eng::Analytics>().SetCurrentScreen("Main Screen", "MapUIManager");
  if (characterLevel) characterLevel->SetAsLastSibling();
  if (inpPreselectLevel)
    inpPreselectLevel->AddValueChangedListener([this](const std::string& text) { OnPreselectLevel(text); });
  if (settingField) settingField->onHome = [this] { OnHomeRequest(); };
  SoundController::Instance().PlayMusic(MusicCatalogue::Map);
  eng::Invoke(*this, "ShowBanner", 0.02f, [] {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
  });
}

void MapUIManagerUnLimitLevel::Update(float /*deltaTime*/) {
  auto* input = eng::Engine::Current().FindService<eng::InputSystem>();
  // An open popup takes the back key for itself.
  if (input && input->BackPressed() && SimplePopup::OpenCount() == 0) OnHomeRequest();
}

void MapUIManagerUnLimitLevel::OnHomeRequest() {
  // When the prompt opens, the request ends there and the map stays; the next request finds the
  // count at 3 and goes home.
  if (!IsSecondTimePlayGame()) UIController::Instance().SwitchScene(kHomeScene);
}

void MapUIManagerUnLimitLevel::OnLevelSelect(int level, int rate) {
  if (!lvInfoPopup) return;
  lvInfoPopup->GetNode().SetActive(true);
  // Filled before ShowUp, so the popup comes in already showing the chosen level.
  lvInfoPopup->SetUp(level, rate);
  lvInfoPopup->ShowUp({}, true, false, false);
  SoundController::Instance().PlaySingle(UISfxController::SfxLevelSelectButton);
  eng::Engine::Current().Service<eng::Analytics>().SetCurrentScreen("Level Info Popup", "LevelInfoPopup");
}

void MapUIManagerUnLimitLevel::SetCharacterAvatar(eng::Vec2 pos) {
  if (characterLevel) characterLevel->SetPosition(pos);
}

// Only text that is a number from end to end replaces the last good value: after "12", typing
// "12a" or clearing the field leaves 12. A number too large for an int is refused the same way,
// while "-5" is stored and then turned down by the play button's test.
void MapUIManagerUnLimitLevel::OnPreselectLevel(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error == std::errc() && at == end && !text.empty()) preselectLevel = value;
}

void MapUIManagerUnLimitLevel::OnPreselectPlayButton() {
  if (preselectLevel <= 0) return;
  // Any level may be started from here, locked or not; one that has no playable file says so
  // here instead of opening a game that cannot start.
  if (!PlayableLevels::IsPlayable(preselectLevel)) {
    if (txtPreselectStatus)
      txtPreselectStatus->SetText("Level " + std::to_string(preselectLevel) + " is not available");
    return;
  }
  Global::Level = preselectLevel;
  if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
  UIController::Instance().SwitchScene(kGameScene);
}

// More than a question: when it returns true it has also asked for the prompt and moved the stored
// count from 2 to 3, so the next call returns false. Call it only where the prompt may appear.
bool MapUIManagerUnLimitLevel::IsSecondTimePlayGame() {
  auto& prefs = eng::Prefs::Instance();
  if (prefs.GetInt(PrefKey::CountOpenGames, 0) != 2 || prefs.GetInt(PrefKey::IsDoneRating, 0) > 0)
    return false;
  ShowRateGame();
  prefs.SetInt(PrefKey::CountOpenGames, 3);
  prefs.Save();
  return true;
}

void MapUIManagerUnLimitLevel::ShowRateGame() {
  if (rateGamePopup) ShowRatePrompt(*rateGamePopup, rateLanguage);
}

// The shared end of all three answers: the result is saved before the popup is hidden.
void MapUIManagerUnLimitLevel::Answer(int stored, int choice) {
  auto& prefs = eng::Prefs::Instance();
  prefs.SetInt(PrefKey::IsDoneRating, stored);
  prefs.Save();
  RateGamePopup::LogEventTally(0, choice, kRatingScene);
  if (rateGamePopup) rateGamePopup->Hide();
}

void MapUIManagerUnLimitLevel::OnRateMeButton() {
  SoundController::Instance().PlaySingle(UISfxController::SfxHomeLike);
  // From the default 0 this stores 1, and a value above 0 keeps IsSecondTimePlayGame from asking.
  Answer(eng::Prefs::Instance().GetInt(PrefKey::IsDoneRating, 0) + 1, RateGamePopup::RateMe);
}

// Both refusals store negative values, which pass the "> 0" test as not rated; after them it is
// the count of 3 that holds the prompt back.
void MapUIManagerUnLimitLevel::OnDislikeButton() { Answer(-3, RateGamePopup::Dislike); }

void MapUIManagerUnLimitLevel::OnNoThanks() { Answer(-1, RateGamePopup::NoThanks); }
