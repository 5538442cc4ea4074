#pragma once
// The heads-up display of the game scene: score, shots, targets, the star bar, the background,
// the end panel, the save-me offer, the replay/quit confirmation and the message shown when a
// level cannot be played. It only shows what the game controller tells it and forwards the
// player's choices back. Every shown text is also kept here as the words on screen, so tests and
// the simulator read exactly what the player reads. The scene builds the widgets and hands them
// over; any of them may be missing (a headless run without a HUD still keeps the texts).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/bubble_types.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"

namespace eng {
class Label;
class Node;
class SpriteRenderer;
}  // namespace eng
class SaveMeUI;

class GameUI : public eng::Component {
 public:
  // Background pictures "bg/game/0", "bg/game/1", ...
  static constexpr const char* kBackgroundPrefix = "bg/game/";

  GameUI();
  ~GameUI() override;
  static GameUI* Instance() { return s_instance; }

  // 12345 -> "12.345": no decimals, "." between thousands.
  static std::string FormatScore(int value);

  // --- the widgets, given by the scene
  eng::SpriteRenderer* background = nullptr;
  eng::Label* scoreLabel = nullptr;
  eng::Label* shotsLabel = nullptr;
  eng::Label* targetsLabel = nullptr;
  eng::Node* endPanel = nullptr;
  eng::Label* endLabel = nullptr;
  eng::Node* nextButton = nullptr;  // shown on the end panel after a win only
  eng::Node* confirmPanel = nullptr;
  eng::Label* confirmLabel = nullptr;
  eng::Node* failurePanel = nullptr;
  eng::Label* failureLabel = nullptr;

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
  float powerFill = 0.0f;
  int pulses = 0;  // shot-counter pulses played
  struct FloatingScore {
    eng::Vec2 pos;
    int value;
  };
  std::vector<FloatingScore> floatingScores;
  // The end panel: Playing while none is shown.
  GameState endState = GameState::Playing;
  int endRating = 0;
  int endScore = 0;
  bool endIsHighestScore = false;
  std::string txtEnd;
  // "Level 12 cannot be played" and why, with a way back to the map.
  std::string failureTitle;
  std::string failureReason;
  // The open confirmation's question, empty when none is open.
  std::string confirmText;
  std::string lastButtonSound;

  // Shows background `index`; a picture the art does not have falls back to the first one.
  void SetUpBg(int index);
  // The background's music loop (silent while music is off, so switching it on brings it in).
  void PlayMusic(int index);
  void SetUpRatingScores(const std::array<float, 3>& percent) { ratingScorePercent = percent; }
  // Counts from totalValue - addedAmount up to totalValue over 0.4 s, after `delay`.
  void UpdateScore(int totalValue, int addedAmount, float delay);
  void UpdateRating(float percent, float delay);
  void UpdateTotalBallCount(int value);
  void scaleEffectTotalBall() { ++pulses; }
  void UpdateTotalTargetCount(int current, int total);
  void UpdateCombo(float fill) { powerFill = fill; }
  void ShowScoreText(eng::Vec2 pos, int value, float delay);
  void ShowScoreTextOnBag(float posx, int value, float delay);
  void ShowSaveMe(int seconds, std::function<void()> onSaveDone, std::function<void()> onIgnore);
  void ShowGameEndState(GameState state, int rating, int score, bool isHighestScore);
  void ShowLevelFailure(int level, const std::string& reason);
  // A second call while one is open closes it without asking.
  void ShowConfirmPopup(const std::string& content, std::function<void()> onConfirm);
  void AnswerConfirm(bool yes);
  void PlayButtonSound(const std::string& name) { lastButtonSound = name; }
  SaveMeUI* saveMePopup() const { return m_saveMe; }

 protected:
  void Awake() override;

 private:
  eng::Routine CountScore(int from, int to, float delay);
  eng::Routine FillRating(float percent, float delay);
  eng::Routine ShowScoreLater(FloatingScore score, float delay);
  void SetScoreText(int value);

  static inline GameUI* s_instance = nullptr;
  SaveMeUI* m_saveMe = nullptr;
  std::function<void()> m_onConfirm;
};
