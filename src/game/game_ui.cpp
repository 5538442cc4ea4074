#include "game/game_ui.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_library.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/ui/label.hpp"
#include "game/save_me_ui.hpp"
#include "ui/sound/music_catalogue.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {
void Show(eng::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(eng::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// Labels do not wrap: long reasons are broken at spaces into lines of about `width` characters.
std::string Wrapped(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t lineLength = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::size_t word = end - start;
    if (lineLength > 0 && lineLength + 1 + word > width) {
      out += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out.append(text, start, word);
    lineLength += word;
    start = end + 1;
  }
  return out;
}
}  // namespace

GameUI::GameUI() { s_instance = this; }

GameUI::~GameUI() {
  if (s_instance == this) s_instance = nullptr;
}

void GameUI::Awake() {
  m_saveMe = GetNode().GetComponentInChildren<SaveMeUI>(true);
  SetScoreText(0);
}

std::string GameUI::FormatScore(int value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

void GameUI::SetUpBg(int index) {
  bgIndex = index;
  bgPicture = kBackgroundPrefix + std::to_string(index);
  const auto& textures = eng::Engine::Current().Service<eng::TextureLibrary>();
  if (textures.Count() > 0 && !textures.Has(bgPicture)) bgPicture = std::string(kBackgroundPrefix) + "0";
  if (background) background->SetTexture(bgPicture);
}

void GameUI::PlayMusic(int index) {
  musicIndex = index;
  SoundController::Instance().PlayMusic(MusicCatalogue::Backgrounds[index]);
}

void GameUI::SetScoreText(int value) {
  txtScore = FormatScore(value);
  Show(scoreLabel, txtScore);
}

void GameUI::UpdateScore(int totalValue, int addedAmount, float delay) {
  if (addedAmount == 0) {
    SetScoreText(totalValue);
    return;
  }
  eng::StartRoutine(*this, CountScore(totalValue - addedAmount, totalValue, delay));
}

eng::Routine GameUI::CountScore(int from, int to, float delay) {
  // Overlapping counts run side by side; each rewrites the text.
  if (delay > 0.0f) co_await eng::Wait(delay);
  constexpr float kSeconds = 0.4f;
  const float dt = eng::Engine::Current().DeltaTime();
  for (float t = dt; t < kSeconds; t += dt) {
    SetScoreText(from + static_cast<int>(static_cast<float>(to - from) * (t / kSeconds)));
    co_await eng::NextFrame();
  }
  SetScoreText(to);
}

void GameUI::UpdateRating(float percent, float delay) {
  eng::StartRoutine(*this, FillRating(percent, delay));
}

eng::Routine GameUI::FillRating(float percent, float delay) {
  if (delay > 0.0f) co_await eng::Wait(delay);
  ratingFill = std::clamp(percent, 0.0f, 1.0f);
  // Stars light one per step, left to right, and stay lit for the level.
  while (activeRatingStar < 3 &&
         ratingFill >= ratingScorePercent[static_cast<std::size_t>(activeRatingStar)]) {
    ++activeRatingStar;
    co_await eng::NextFrame();
  }
}

void GameUI::UpdateTotalBallCount(int value) {
  txtTotalBallCount = std::to_string(value);
  Show(shotsLabel, txtTotalBallCount);
}

void GameUI::UpdateTotalTargetCount(int current, int total) {
  txtTotalTargetCount = std::to_string(std::max(current, 0)) + "/" + std::to_string(total);
  Show(targetsLabel, txtTotalTargetCount);
}

void GameUI::ShowScoreText(eng::Vec2 pos, int value, float delay) {
  eng::StartRoutine(*this, ShowScoreLater({pos, value}, delay + 0.4f));
}

void GameUI::ShowScoreTextOnBag(float posx, int value, float delay) {
  eng::StartRoutine(*this, ShowScoreLater({{posx, 0.0f}, value}, delay));
}

eng::Routine GameUI::ShowScoreLater(FloatingScore score, float delay) {
  co_await eng::Wait(delay);
  floatingScores.push_back(score);
}

void GameUI::ShowSaveMe(int seconds, std::function<void()> onSaveDone, std::function<void()> onIgnore) {
  if (!m_saveMe) {
    // Without the offer on screen the player cannot take it: decline at once.
    if (onIgnore) onIgnore();
    return;
  }
  m_saveMe->GetNode().SetActive(true);
  m_saveMe->SetUpSaveMe(static_cast<float>(seconds), std::move(onSaveDone), std::move(onIgnore));
  SoundController::Instance().PlaySingle(UISfxController::SfxSaveMe);
}

void GameUI::ShowGameEndState(GameState state, int rating, int score, bool isHighestScore) {
  endState = state;
  endRating = state == GameState::Win ? rating : 0;
  endScore = score;
  endIsHighestScore = isHighestScore;
  if (state == GameState::Win) {
    txtEnd = "LEVEL COMPLETE\nScore " + FormatScore(score) + "\nStars " + std::to_string(endRating) + "/3";
  } else {
    txtEnd = "LEVEL FAILED\nScore " + FormatScore(score);
  }
  if (isHighestScore) txtEnd += "\nNew best score!";
  Show(endLabel, txtEnd);
  SetShown(nextButton, state == GameState::Win);
  SetShown(endPanel, true);
}

void GameUI::ShowLevelFailure(int level, const std::string& reason) {
  failureTitle = "Level " + std::to_string(level) + " cannot be played";
  failureReason = reason;
  Show(failureLabel, failureTitle + "\n\n" + Wrapped(failureReason, 34));
  SetShown(failurePanel, true);
}

void GameUI::ShowConfirmPopup(const std::string& content, std::function<void()> onConfirm) {
  if (!confirmText.empty()) {
    AnswerConfirm(false);
    return;
  }
  confirmText = content;
  m_onConfirm = std::move(onConfirm);
  Show(confirmLabel, confirmText);
  SetShown(confirmPanel, true);
}

void GameUI::AnswerConfirm(bool yes) {
  if (confirmText.empty()) return;
  confirmText.clear();
  SetShown(confirmPanel, false);
  auto confirm = std::move(m_onConfirm);
  m_onConfirm = nullptr;
  if (yes && confirm) confirm();
}
