/*
 * Builds the win screen and plays its opening. Build makes the widgets once and wires the buttons
 * to handlers that look up their callbacks when pressed, so a scene may assign those later. SetUp
 * then resets what an earlier round left, starts the stars and opens the panel; the count-up waits
 * for the shown callback and ends by stamping the badge. m_shown carries the displayed value from
 * one step to the next.
 */
#include "ui/popups/victory_popup.hpp"

#include <memory>

#include "engine/core/node.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/global.hpp"
#include "player/score_format.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/popups/ui_rate.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {
void Play(std::string_view clip) { SoundController::Instance().PlaySingle(clip); }
}  // namespace

VictoryPopup* VictoryPopup::Build(eng::Node& parent) {
  ui::PopupLook look;
  look.size = {600.0f, 600.0f};
  look.y = 30.0f;
  look.title = "WELL DONE!";
  look.bodyFontSize = 36.0f;
  look.yesNo = false;
  auto* popup = ui::BuildPopup<VictoryPopup>(parent, "Victory", look);
  eng::Node& panel = *ui::PopupPanel(*popup);
  // The level line under the ribbon.
  popup->txtLevel = popup->txtContent;
  popup->txtLevel->Rect().SetSizeDelta({480.0f, 50.0f});
  popup->txtLevel->Rect().SetAnchoredPosition({0.0f, 215.0f});

  eng::Node* row = ui::AddRect(panel, "Stars", {0.5f, 0.5f}, {0.0f, 95.0f}, {480.0f, 170.0f});
  auto* stars = row->AddComponent<UIRate>();
  stars->hasEffect = true;
  stars->effectDelay = 0.3f;
  for (int i = 0; i < 3; ++i) {
    // The middle star is the big one, a little higher.
    const float size = i == 1 ? 150.0f : 124.0f;
    const eng::Vec2 at{-150.0f + 150.0f * static_cast<float>(i), i == 1 ? 14.0f : 0.0f};
    // The unlit picture goes in before the lit one at the same spot, so it shows wherever UIRate
    // leaves a star inactive.
    ui::AddPicture(*row, "Empty", "ui/star/off", {0.5f, 0.5f}, at, {size, size});
    // A burst of gold stars behind each star as it lands.
    stars->effectParticles.push_back(
        ui::AddStarBurst(*row, {0.5f, 0.5f}, at, 14, 380.0f, 360.0f, 31 + static_cast<std::uint64_t>(i)));
    // Burst and star are pushed in the same pass, because UIRate pairs them by index.
    stars->fillAvatars.push_back(ui::AddPicture(*row, "Star", "ui/star/on", {0.5f, 0.5f}, at, {size, size}));
  }
  popup->rate = stars;

  ui::AddLabel(panel, "ScoreCaption", {0.5f, 0.5f}, {0.0f, -20.0f}, {300.0f, 40.0f}, 30.0f, ui::kPanelText)
      ->SetText("SCORE");
  popup->txtScore =
      ui::AddLabel(panel, "Score", {0.5f, 0.5f}, {0.0f, -72.0f}, {360.0f, 64.0f}, 60.0f, ui::kGoldText);
  popup->txtScore->SetOutline(eng::Color::RGBA8(110, 50, 10), 3.0f);
  popup->bestScoreMark =
      &ui::AddPicture(panel, "Best", "ui/badge/best", {0.5f, 0.5f}, {205.0f, -52.0f}, {110.0f, 110.0f})
           ->GetNode();

  popup->imgButton = ui::AddButton(panel, "Next", "Next level", {0.0f, -195.0f}, {340.0f, 104.0f},
                                   ui::kGreenButton, [popup] { popup->OnNext(); });
  ui::AddIconButton(panel, "Replay", "ui/icon/replay", {0.5f, 0.5f}, {-220.0f, -195.0f}, 96.0f,
                    [popup] { popup->OnReplay(); });
  ui::AddIconButton(panel, "Map", "ui/icon/home", {0.5f, 0.5f}, {220.0f, -195.0f}, 96.0f,
                    [popup] { popup->OnQuit(); });
  return popup;
}

void VictoryPopup::Awake() {
  SimplePopup::Awake();
  if (bestScoreMark) bestScoreMark->SetActive(false);
}

void VictoryPopup::SetUp(int rating, int score, bool isHighestScore, std::vector<std::string> sounds) {
  m_score = score;
  m_best = isHighestScore;
  // CountUp starts from the shown value, so the text must go back to 0 before the panel opens.
  ShowScore(0);
  if (bestScoreMark) {
    // A stamp still running from an earlier showing would go on scaling the badge.
    eng::Tweens().KillTweensOf(*bestScoreMark);
    bestScoreMark->SetActive(false);
  }
  if (rate) {
    // UIRate reads its sounds while it sets up, so they have to be in place first.
    rate->EffectSounds = std::move(sounds);
    rate->SetUp(rating, UIRateType::Enable);
  }
  // Set before ShowUp, so that the callback is there when the panel arrives.
  SetOnShown([this] { CountUp(); });
  ShowUp("Level " + std::to_string(Global::Level));
  // A win without stars gets the jingle but no voice.
  if (rating > 0) Play(UISfxController::SfxVoiceVictory.Pick(m_voices));
  Play(UISfxController::SfxVictory);
}

void VictoryPopup::ShowScore(int value) {
  m_shown = value;
  if (txtScore) txtScore->SetText(FormatScore(value));
}

void VictoryPopup::CountUp() {
  if (!txtScore) return;
  eng::Tweens().KillTweensOf(*txtScore);
  // The count runs in whole points from what is shown; the last step lands on the score itself.
  const float from = static_cast<float>(m_shown);
  // Shared by the getter and the setter, which both outlive this call.
  auto value = std::make_shared<float>(from);
  eng::TweenTo<float>(
      txtScore, [value] { return *value; },
      [this, value](float v) {
        *value = v;
        ShowScore(static_cast<int>(v));
      },
      static_cast<float>(m_score), kCountSeconds)
      .SetEase(eng::Ease::OutQuad)
      .SetUnscaled(unscaledTime)
      .OnComplete([this] {
        // A float holds every whole number only up to 16777216; a score of 16777217 would show one
        // short, so the final text comes from the integer.
        ShowScore(m_score);
        if (!m_best || !bestScoreMark) return;
        // The badge stamps on once the count has arrived.
        bestScoreMark->SetActive(true);
        bestScoreMark->SetLocalScale({0.2f, 0.2f});
        eng::ScaleTo(*bestScoreMark, 1.0f, 0.3f).SetEase(eng::Ease::OutBack).SetUnscaled(unscaledTime);
      });
}

void VictoryPopup::OnNext() {
  if (onNext) onNext();
}

void VictoryPopup::OnReplay() {
  if (onReplay) onReplay();
}

void VictoryPopup::OnQuit() {
  Play(UISfxController::SfxBackButton);
  if (onQuit) onQuit();
}
