#pragma once
// The heads-up display of the game scene: the top bar (pause, level, score with its count-up, the
// star bar, targets, shots), the texts and confetti that reward big shots, floating scores, the
// background's brightness, the pause menu, the replay/quit confirmation, the end screens, the
// rate-the-game prompt, the save-me offer and the message shown when a level cannot be played.
// It only shows what the game controller and the board tell it and forwards the player's choices
// back. The scene builds the widgets (game_ui_layout.hpp) and hands them over; any may be missing.
//
// A few words on screen are also kept as fields (score, counters, the open question, the end
// state) for the harness and the simulator; tests of what the player sees read the draw log.
#include <array>
#include <functional>
#include <string>

#include "board/bubble_types.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/routine/routine.hpp"
#include "player/score_format.hpp"
#include "rules/event_stream.hpp"
#include "ui/popups/xml_rate.hpp"

namespace eng {
class Label;
class Node;
class ParticleBurst;
class SpriteRenderer;
class UiImage;
}  // namespace eng
class AdsQuestPopup;
class DefeatPopup;
class EdgeEffect;
class RateGamePopup;
class ReplayPopup;
class SaveMeUI;
class SimplePopup;
class UIEnergyBar;
class VictoryPopup;

class GameUI : public eng::Component {
 public:
  // Background pictures "bg/game/0", "bg/game/1", ...
  static constexpr const char* kBackgroundPrefix = "bg/game/";
  static constexpr const char* kStarOn = "ui/star/small/on";
  static constexpr const char* kStarOff = "ui/star/small/off";
  static constexpr float kScoreCountSeconds = 0.4f;
  // Shots left at which the counter warns.
  static constexpr int kWarningShots = 3;
  // The won levels after which the rate prompt may show, and how often it may.
  static constexpr std::array<int, 4> kRateLevels{10, 20, 30, 60};
  static constexpr int kRatePromptsMax = 2;
  // The levels' pooled texts.
  static constexpr const char* kScoreTextPool = "ScoreText";
  static constexpr const char* kComboTextPool = "ComboText";
  static constexpr eng::Color kDark{0.2f, 0.2f, 0.2f, 1.0f};

  GameUI();
  ~GameUI() override;
  static GameUI* Instance() { return s_instance; }

  // 12345 -> "12.345": no decimals, "." between thousands.
  static std::string FormatScore(int value) { return ::FormatScore(value); }

  // --- the widgets, given by the scene
  eng::SpriteRenderer* background = nullptr;
  eng::Label* scoreLabel = nullptr;
  eng::Label* levelLabel = nullptr;
  eng::Label* shotsLabel = nullptr;
  eng::Node* shotsBadge = nullptr;  // pulses
  eng::Label* targetsLabel = nullptr;
  eng::Node* targetsBadge = nullptr;  // hidden on levels without targets
  UIEnergyBar* ratingBar = nullptr;
  std::array<eng::UiImage*, 3> ratingStars{};
  eng::Node* effects = nullptr;   // where floating texts are placed
  eng::Node* boardTop = nullptr;  // the board's visible top edge (world), under which combo texts stay
  eng::Node* bottomBar = nullptr;
  eng::Label* textEffect = nullptr;  // the praise text
  eng::Node* confettiEffect = nullptr;
  EdgeEffect* edges = nullptr;  // lit for the last shots
  SimplePopup* pausePopup = nullptr;
  ReplayPopup* replayPopup = nullptr;
  VictoryPopup* victoryPopup = nullptr;
  DefeatPopup* defeatPopup = nullptr;
  RateGamePopup* rateGamePopup = nullptr;
  SimplePopup* failurePopup = nullptr;
  AdsQuestPopup* adsQuestPopup = nullptr;

  // --- what is on screen
  int bgIndex = 0;
  std::string bgPicture;
  int musicIndex = -1;
  std::string txtScore;
  std::string txtTotalBallCount;
  std::string txtTotalTargetCount;
  std::array<float, 3> ratingScorePercent{};
  float ratingFill = 0.0f;
  int activeRatingStar = 0;
  // The end screen: Playing while none is shown.
  GameState endState = GameState::Playing;
  int endRating = 0;
  int endScore = 0;
  bool endIsHighestScore = false;
  // "Level 12 cannot be played" and why, with a way back to the map.
  std::string failureTitle;
  std::string failureReason;
  // The open confirmation's question, empty when none is open.
  std::string confirmText;
  // The rating texts of the player's language, read when the scene starts.
  XMLRate rateTexts = XMLRate::Defaults();

  // Shows background `index`; a picture the art does not have falls back to the first one.
  void SetUpBg(int index);
  // The background's music loop (silent while music is off, so switching it on brings it in).
  void PlayMusic(int index);
  void SetUpLevel(int level);
  // Places the three stars along the bar at these fractions of its width.
  void SetUpRatingScores(const std::array<float, 3>& percent);
  // Counts up to totalValue over 0.4 s after `delay`. Counts that overlap join: the display
  // counts on from what it shows to the highest total asked, so it always ends on the score.
  void UpdateScore(int totalValue, int addedAmount, float delay);
  // Fills the star bar to `percent` after `delay`, lighting the stars it reaches, one per step.
  void UpdateRating(float percent, float delay);
  void UpdateTotalBallCount(int value);
  // The shot counter's pulse: up to 1.2 and back, three times.
  void ScaleEffectTotalBall();
  void UpdateTotalTargetCount(int current, int total);
  // The target counter's icon, where a freed target's creature flies to (in the space of
  // `effects`), and its pulse when the creature arrives: up to 1.35 and back, five times.
  eng::Vec2 TargetIconPoint() const;
  void PulseTargetIcon();
  // A world point in the HUD canvas's space (the main camera's view).
  eng::Vec2 CanvasPoint(eng::Vec2 world) const;
  // A floating score at a board position (world), 0.4 s after `delay`.
  void ShowScoreText(eng::Vec2 pos, int value, float delay);
  // A floating score above the bottom bar at x (world), after `delay`.
  void ShowScoreTextOnBag(float posx, int value, float delay);
  // "Combo\nx3" near a board position (world), kept under the board's top edge.
  void ShowTextEffectCombo(eng::Vec2 pos, const std::string& text);
  // The big centred praise ("Cool", "Great!", "Awesome!").
  void ShowTextEffect(const std::string& text, eng::Color color);
  void ShowConfettiEffect();
  void ChangeBgBrightness(bool isDark);

  // A second call while one is open closes it without asking.
  void ShowConfirmPopup(const std::string& content, std::function<void()> onConfirm);
  // Presses the open confirmation's yes or no.
  void AnswerConfirm(bool yes);
  void ShowSaveMe(int seconds, std::function<void()> onSaveDone, std::function<void()> onIgnore);
  void ShowGameEndState(GameState state, int rating, int score, bool isHighestScore);
  void ShowVictory(int rating, int score, bool isHighestScore);
  void ShowDefeated();
  void ShowLevelFailure(int level, const std::string& reason);
  // Asks whether to watch an advert for gift `index` (AdsQuestPopup::sprites); no flow asks yet.
  void ShowAdsQuest(int index, std::function<void()> onOK, std::function<void()> onCancel);
  void ShowRateGame();
  void OnRateMeButton();
  void OnDislikeButton();
  void OnNoThanks();
  void OnQuit();
  // The pause menu: play, timers and the clock stop while it is open.
  void OnPauseButton();
  bool IsPaused() const { return m_paused; }
  // The controller's button sounds: "replay", "quit", "next".
  void PlayButtonSound(const std::string& name);
  SaveMeUI* SaveMePopup() const { return m_saveMe; }

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  // What the rules report that the HUD shows: scores with their floating texts, praise, combo,
  // confetti, dimming.
  void Present(const GameEvent& event);
  eng::Routine CountScoreAfter(int total, float delay);
  eng::Routine FillRatingAfter(float percent, float delay);
  eng::Routine FloatScoreAfter(eng::Vec2 canvasAt, int value, float delay);
  eng::Routine ComboText(eng::Vec2 canvasAt, std::string text);
  eng::Routine Confetti();
  void SetScoreText(int value);
  void LightStars(float percent);
  void AnswerRating(int stored, int answer);
  void Resume();
  eng::Node* TargetIcon() const;

  static inline GameUI* s_instance = nullptr;
  SaveMeUI* m_saveMe = nullptr;
  EventStream::Subscription m_events;
  // The score display's count: from what was shown to the highest total asked.
  int m_scoreShown = 0;
  int m_countFrom = 0;
  int m_countTo = 0;
  float m_countTime = -1.0f;  // below 0: not counting
  int m_lastShots = 0;
  bool m_paused = false;
  float m_timeScaleBeforePause = 1.0f;
  // Cosmetic choices (voice clips, text jitter) draw from their own stream, so they never change
  // the game's random sequence.
  eng::Random m_cosmetic{0x48554455ull};
};
