/*
 * Keeps a level's heads-up display in step with the game: rule events arrive through one
 * subscription and become score counts, floating texts, praise and dimming, while direct calls set
 * counters, stars and popups. Work with a delay runs as routines on this component, and most
 * movement is left to tweens, so calls return at once. Update carries the score count and the back
 * key. The player's choices go back through the GameController, which is looked up on use because
 * it may be absent. Widget pointers have to be filled in before Awake, which puts them in their
 * starting state. Pausing saves the engine's time scale, and either Resume or OnDestroy puts it
 * back.
 */
#include "game/game_ui.hpp"

#include <algorithm>

#include "ads/ads_quest_popup.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_events.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_library.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/services/analytics.hpp"
#include "engine/store/prefs.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "game/game_controller.hpp"
#include "game/game_effects.hpp"
#include "game/save_me_ui.hpp"
#include "player/global.hpp"
#include "player/pref_keys.hpp"
#include "player/score_format.hpp"
#include "ui/effects/edge_effect.hpp"
#include "ui/popups/defeat_popup.hpp"
#include "ui/popups/rate_game_popup.hpp"
#include "ui/popups/replay_popup.hpp"
#include "ui/popups/simple_popup.hpp"
#include "ui/popups/victory_popup.hpp"
#include "ui/sound/music_catalogue.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"
#include "ui/widgets/ui_energy_bar.hpp"

namespace {
// A missing widget is skipped here, so callers can update their text fields and label without
// checking for null.
void Show(eng::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(eng::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void Play(std::string_view clip) { SoundController::Instance().PlaySingle(clip); }

// May be null, so the result has to be tested before use.
GameController* Controller() { return GameController::instance(); }

eng::Analytics& Analytics() { return eng::Engine::Current().Service<eng::Analytics>(); }

// Half the reference screen: canvas space has its origin at the screen's centre.
constexpr eng::Vec2 kHalfScreen{360.0f, 640.0f};
}  // namespace

GameUI::GameUI() { s_instance = this; }

// Clears the pointer only when it is still this object's: a newer GameUI may have registered
// itself before this one goes.
GameUI::~GameUI() {
  if (s_instance == this) s_instance = nullptr;
}

void GameUI::Awake() {
  m_saveMe = GetNode().GetComponentInChildren<SaveMeUI>(true);
  SetScoreText(0);
  Analytics().SetCurrentScreen("Game Screen", "GameUI");
  // LightStars swaps only a star that still shows kStarOff, so a star that misses this step would
  // never light.
  for (eng::UiImage* star : ratingStars)
    if (star) star->SetTexture(kStarOff);
  if (textEffect) textEffect->SetAlpha(0.0f);
  SetUpLevel(Global::Level);
  rateTexts = XMLRate::ForSystemLanguage();
  // Subscribing comes last, so no event is presented before the score, the stars and the praise
  // text have their starting state.
  m_events = GameEventStream().Subscribe([this](const GameEvent& event) { Present(event); });
}

// Resume clears m_paused, so a menu that was closed normally leaves nothing to restore here. The
// saved scale is put back rather than 1, as play may have been running at another speed.
void GameUI::OnDestroy() {
  // A scene left from the pause menu must not leave the next one frozen.
  if (m_paused && eng::Engine::HasCurrent())
    eng::Engine::Current().MutableTime().timeScale = m_timeScaleBeforePause;
}

// Picks the display by the type held in the event; a type without a branch here is ignored.
void GameUI::Present(const GameEvent& event) {
  // Board points are in the board container's space; the HUD places things by world position.
  const auto world = [](BoardPoint p) {
    const BubbleController* board = BubbleController::Instance();
    const eng::Vec2 local{p.x, p.y};
    // Without a board or its spawn field the point is passed on unconverted.
    return board && board->spawnField ? board->spawnField->TransformPoint(local) : local;
  };
  if (const auto* scored = std::get_if<events::Scored>(&event)) {
    UpdateScore(scored->score, scored->value, scored->delay);
    if (scored->inBag)
      ShowScoreTextOnBag(scored->at.x, scored->value, scored->delay);
    else
      ShowScoreText(world(scored->at), scored->value, scored->delay);
  } else if (const auto* praise = std::get_if<events::Praise>(&event)) {
    const Rgba8 c = praise->color;
    ShowTextEffect(std::string(praise->text), eng::Color::RGBA8(c.r, c.g, c.b, c.a));
  } else if (const auto* combo = std::get_if<events::Combo>(&event)) {
    ShowTextEffectCombo(world(combo->at), "Combo\nx" + std::to_string(combo->count));
  } else if (std::holds_alternative<events::Confetti>(event)) {
    ShowConfettiEffect();
  } else if (const auto* dim = std::get_if<events::Dim>(&event)) {
    ChangeBgBrightness(dim->dark);
  }
}

// The camera gives a screen point, and taking off half the screen moves the origin to the centre:
// screen (360, 640) becomes (0, 0) and (460, 640) becomes (100, 0). Without a camera the half
// added is taken off again, so the world point comes back unchanged.
eng::Vec2 GameUI::CanvasPoint(eng::Vec2 world) const {
  eng::Camera* camera = eng::Camera::Main(eng::Engine::Current());
  const eng::Vec2 screen = camera ? camera->WorldToScreen(world) : world + kHalfScreen;
  return screen - kHalfScreen;
}

// --- background and music

void GameUI::SetUpBg(int index) {
  // Keeps the index asked for even when the picture falls back below; bgPicture tells which one is
  // really used.
  bgIndex = index;
  bgPicture = kBackgroundPrefix + std::to_string(index);
  const auto& textures = eng::Engine::Current().Service<eng::TextureLibrary>();
  // The fallback needs a library that has textures: while it is empty, nothing can be said about a
  // missing picture, so the name asked for is kept.
  if (textures.Count() > 0 && !textures.Has(bgPicture)) bgPicture = std::string(kBackgroundPrefix) + "0";
  if (background) background->SetTexture(bgPicture);
}

// The index goes straight into the catalogue, so it has to be one that the catalogue holds.
void GameUI::PlayMusic(int index) {
  musicIndex = index;
  SoundController::Instance().PlayMusic(MusicCatalogue::Backgrounds[index]);
}

void GameUI::ChangeBgBrightness(bool isDark) {
  if (!background) return;
  // A fade still running would keep writing the colour against the new one when dark and light
  // follow each other quickly.
  eng::Tweens().KillTweensOf(*background);
  eng::ColorTo(*background, isDark ? kDark : eng::Color::White(), 0.2f);
}

void GameUI::SetUpLevel(int level) { Show(levelLabel, "LEVEL " + std::to_string(level)); }

// --- score

void GameUI::SetScoreText(int value) {
  // The next count starts from m_scoreShown, so score text has to be changed through this method
  // or the count would jump.
  m_scoreShown = value;
  txtScore = FormatScore(value);
  Show(scoreLabel, txtScore);
}

void GameUI::UpdateScore(int totalValue, int addedAmount, float delay) {
  if (addedAmount == 0) {
    // Nothing was added, so the total is shown at once. Stopping the count keeps Update from
    // overwriting it, and makes the next count take its own total instead of the larger of two.
    m_countTime = -1.0f;
    m_countTo = totalValue;
    SetScoreText(totalValue);
    return;
  }
  eng::StartRoutine(*this, CountScoreAfter(totalValue, delay));
}

eng::Routine GameUI::CountScoreAfter(int total, float delay) {
  if (delay > 0.0f) co_await eng::Wait(delay);
  // Join any count under way: go on from what is shown to the highest total yet.
  m_countFrom = m_scoreShown;
  // A time of 0 or more means a count is running, and its target may only rise. With 150 shown on
  // the way to 300, a late call for 250 keeps 300 and counts on from 150.
  m_countTo = m_countTime >= 0.0f ? std::max(m_countTo, total) : total;
  // Restarting the clock gives the joined count its full time from the new starting value.
  m_countTime = 0.0f;
}

void GameUI::Update(float deltaTime) {
  if (m_countTime >= 0.0f) {
    m_countTime += deltaTime;
    // Going from 100 to 300, 0.1 s gives t = 0.25 and shows 150. The cap at 1 keeps a long frame
    // from running past the total.
    const float t = std::min(m_countTime / kScoreCountSeconds, 1.0f);
    SetScoreText(m_countFrom + static_cast<int>(static_cast<float>(m_countTo - m_countFrom) * t));
    if (t >= 1.0f) m_countTime = -1.0f;
  }
  // The back key: an open popup that closes on it answers it itself; in play it asks to leave the
  // level; on an end screen it goes back to the map.
  auto* input = eng::Engine::Current().FindService<eng::InputSystem>();
  // From here on only a back press during a running game matters; the score count above has to
  // stay ahead of this return so that it advances every frame.
  GameController* game = Controller();
  if (!input || !input->BackPressed() || !game || !game->Game()) return;
  for (const SimplePopup* popup :
       std::initializer_list<const SimplePopup*>{pausePopup, replayPopup, rateGamePopup, adsQuestPopup})
    if (popup && popup->IsOpen()) return;
  if (m_saveMe && m_saveMe->IsOpen()) return;
  // When play is over but ShowGameEndState has not been called yet, neither branch applies and the
  // key does nothing.
  if (game->State() == GameState::Playing) {
    OnQuit();
  } else if (endState != GameState::Playing) {
    game->QuitGame();
  }
}

// --- the star bar

void GameUI::SetUpRatingScores(const std::array<float, 3>& percent) {
  ratingScorePercent = percent;
  // Without a bar the width is 0, which puts the stars at x = 0.
  const float width = ratingBar ? ratingBar->GetFillWidth() : 0.0f;
  for (std::size_t i = 0; i < ratingStars.size(); ++i) {
    if (!ratingStars[i]) continue;
    eng::RectTransform& rect = ratingStars[i]->Rect();
    // The fraction is measured from the bar's left end, the position from its middle: on a bar 200
    // wide, 0.25 gives 50 - 100 = -50. The height set by the layout is kept.
    rect.SetAnchoredPosition({width * percent[i] - width * 0.5f, rect.AnchoredPosition().y});
  }
}

void GameUI::UpdateRating(float percent, float delay) {
  eng::StartRoutine(*this, FillRatingAfter(percent, delay));
}

eng::Routine GameUI::FillRatingAfter(float percent, float delay) {
  if (delay > 0.0f) co_await eng::Wait(delay);
  ratingFill = std::clamp(percent, 0.0f, 1.0f);
  if (ratingBar) {
    // Stars are lit from the bar's callback, so they follow the bar's steps; without a bar they
    // are checked once. The callback gets the unclamped percent, which changes nothing for
    // thresholds up to 1.
    ratingBar->UpdateValue(ratingFill, [this, percent] { LightStars(percent); });
  } else {
    LightStars(percent);
  }
}

void GameUI::LightStars(float percent) {
  // One star per step, left to right; a lit star stays lit for the level.
  if (activeRatingStar >= 3 || percent < ratingScorePercent[static_cast<std::size_t>(activeRatingStar)])
    return;
  eng::UiImage* star = ratingStars[static_cast<std::size_t>(activeRatingStar)];
  // Moves on even when the star's widget is missing, so that a gap does not block the stars after
  // it.
  ++activeRatingStar;
  if (!star || star->TextureName() != kStarOff) return;
  star->SetTexture(kStarOn);
  eng::Node& node = star->GetNode();
  // Stops an earlier tween on the star, which would otherwise fight the pop over its scale.
  eng::Tweens().KillTweensOf(node);
  eng::Sequence pop = eng::Tweens().AddSequence();
  pop.SetTarget(node);
  pop.Append(eng::ScaleTo(node, 2.0f, 0.2f).SetEase(eng::Ease::OutQuad));
  pop.Append(eng::ScaleTo(node, 1.0f, 0.2f).SetEase(eng::Ease::InQuad));
}

// --- shots and targets

void GameUI::UpdateTotalBallCount(int value) {
  txtTotalBallCount = std::to_string(value);
  Show(shotsLabel, txtTotalBallCount);
  if (shotsLabel)
    shotsLabel->SetColor(value <= kWarningShots ? eng::Color::RGBA8(255, 120, 90) : eng::Color::White());
  // The play area's edges light up for the last shots, and go out when shots come back.
  if (edges) {
    if (value <= kWarningShots)
      edges->ShowEdges();
    else
      edges->HideEdges();
  }
  // A shot that leaves three: warn once.
  if (value == kWarningShots && m_lastShots > kWarningShots) {
    ScaleEffectTotalBall();
    Play(UISfxController::SfxWarning);
  }
  // Has to come after the test above, which needs the previous count.
  m_lastShots = value;
}

void GameUI::ScaleEffectTotalBall() {
  if (!shotsBadge) return;
  eng::Tweens().KillTweensOf(*shotsBadge);
  // A killed pulse can stop part way, and the new one would then swing back to that size instead
  // of 1.
  shotsBadge->SetLocalScale({1.0f, 1.0f});
  eng::Label* label = shotsLabel;
  eng::ScaleTo(*shotsBadge, 1.2f, 0.2f).SetLoops(6, eng::LoopType::Yoyo).OnComplete([label] {
    if (label) label->GetNode().SetLocalScale({1.0f, 1.0f});
  });
}

void GameUI::UpdateTotalTargetCount(int current, int total) {
  // More hits than targets would give a negative rest, which is shown as 0: -1 of 5 reads "0/5".
  txtTotalTargetCount = std::to_string(std::max(current, 0)) + "/" + std::to_string(total);
  Show(targetsLabel, txtTotalTargetCount);
  SetShown(targetsBadge, total > 0);
}

// Looks at the badge's direct children only. A badge without an "Icon" child stands in for it, so
// null means that there is no badge.
eng::Node* GameUI::TargetIcon() const {
  if (!targetsBadge) return nullptr;
  for (std::size_t i = 0; i < targetsBadge->ChildCount(); ++i)
    if (targetsBadge->Child(i)->Name() == "Icon") return targetsBadge->Child(i);
  return targetsBadge;
}

eng::Vec2 GameUI::TargetIconPoint() const {
  const eng::Node* icon = TargetIcon();
  // The top centre of the canvas serves as the goal when the icon or the effects node is missing.
  if (!icon || !effects) return {0.0f, kHalfScreen.y};
  // A plain difference of positions, which is right as long as the effects node is neither scaled
  // nor rotated.
  return icon->Position() - effects->Position();
}

void GameUI::PulseTargetIcon() {
  eng::Node* icon = TargetIcon();
  if (!icon) return;
  eng::KillTweens(*icon);
  icon->SetLocalScale(1.0f);
  // The callback holds a handle instead of the pointer and does nothing if the node is gone by
  // then. Setting the scale to 1 makes the end size independent of the yoyo's last leg.
  eng::ScaleTo(*icon, 1.35f, 0.2f).SetLoops(5, eng::LoopType::Yoyo).OnComplete([handle = icon->GetHandle()] {
    if (eng::Node* n = handle.Get()) n->SetLocalScale(1.0f);
  });
}

// --- floating texts and effects

void GameUI::ShowScoreText(eng::Vec2 pos, int value, float delay) {
  // The point is converted now, before the wait, so the text appears where the bubble was seen
  // even if the camera moves meanwhile.
  eng::StartRoutine(*this, FloatScoreAfter(CanvasPoint(pos), value, delay + 0.4f));
}

void GameUI::ShowScoreTextOnBag(float posx, int value, float delay) {
  // Just above the bottom bar, every other one a little higher so that neighbours do not cover.
  float y = -kHalfScreen.y;
  if (bottomBar) y = bottomBar->LocalPosition().y;
  // 720 is the reference width, so the text sits 144 above the bar, plus 21.6 for each step drawn.
  // Without a bar the base is -640, which gives -496 at the lowest.
  y += 0.2f * 720.0f + 0.03f * 720.0f * static_cast<float>(m_cosmetic.Range(0, 2));
  eng::StartRoutine(*this, FloatScoreAfter({CanvasPoint({posx, 0.0f}).x, y}, value, delay));
}

eng::Routine GameUI::FloatScoreAfter(eng::Vec2 canvasAt, int value, float delay) {
  if (delay > 0.0f) co_await eng::Wait(delay);
  // Whole on screen, even from a bubble at the wall.
  canvasAt.x = std::clamp(canvasAt.x, -300.0f, 300.0f);
  // Tested after the wait; without a parent or a pooled node the score text is simply dropped.
  if (!effects) co_return;
  eng::Node* node = eng::Pools().Spawn(kScoreTextPool, effects, canvasAt);
  if (!node) co_return;
  node->SetAsFirstSibling();
  auto* label = node->GetComponent<eng::Label>();
  if (label) {
    label->SetText(std::to_string(value));
    // A pooled label comes back with the alpha its last use faded it to, so it has to be made
    // visible again. The fade then runs from 0.6 s to 0.9 s.
    label->SetAlpha(1.0f);
    eng::FadeTo(*label, 0.0f, 0.3f).SetDelay(0.6f);
  }
  node->SetLocalScale({0.6f, 0.6f});
  eng::ScaleTo(*node, 1.0f, 0.15f).SetEase(eng::Ease::OutBack);
  // It puts itself back in its pool when the rise ends.
  eng::LocalMoveYTo(*node, canvasAt.y + 70.0f, kScoreTextSeconds).SetEase(eng::Ease::OutQuad);
}

void GameUI::ShowTextEffectCombo(eng::Vec2 pos, const std::string& text) {
  eng::Vec2 at = CanvasPoint(pos);
  // A tighter limit than the 300 used for floating scores.
  at.x = std::clamp(at.x, -240.0f, 240.0f);
  // Never over the top bar: at most 0.2 of a screen width under the board's top edge.
  if (boardTop) at.y = std::min(at.y, CanvasPoint(boardTop->Position()).y - 0.2f * 720.0f);
  eng::StartRoutine(*this, ComboText(at, text));
}

// Takes the text by value, so the routine owns it after the caller's string is gone. The text
// rises 50, rests until 0.5 s, then rises to 100 while fading, ending at 0.7 s. The pool must not
// take the node back sooner, as node and label are still used after the wait.
eng::Routine GameUI::ComboText(eng::Vec2 canvasAt, std::string text) {
  if (!effects) co_return;
  eng::Node* node = eng::Pools().Spawn(kComboTextPool, effects, canvasAt);
  if (!node) co_return;
  auto* label = node->GetComponent<eng::Label>();
  if (label) {
    label->SetText(std::move(text));
    label->SetAlpha(1.0f);
  }
  eng::LocalMoveYTo(*node, canvasAt.y + 50.0f, 0.2f).SetEase(eng::Ease::Linear);
  co_await eng::Wait(0.5f);
  eng::LocalMoveYTo(*node, canvasAt.y + 100.0f, 0.2f).SetEase(eng::Ease::Linear);
  // It puts itself back in its pool as the fade ends.
  if (label) eng::FadeTo(*label, 0.0f, 0.2f).SetEase(eng::Ease::Linear);
}

void GameUI::ShowTextEffect(const std::string& text, eng::Color color) {
  if (!textEffect) return;
  eng::Label& label = *textEffect;
  eng::Node& node = label.GetNode();
  // One label serves every praise, so a new one replaces the old. Both targets are cleared because
  // fades belong to the label, while scales and the sequence belong to the node.
  eng::Tweens().KillTweensOf(label);
  eng::Tweens().KillTweensOf(node);
  label.SetText(text);
  node.SetLocalScale({0.5f, 0.5f});
  label.SetColor(color.WithAlpha(0.0f));
  eng::Sequence praise = eng::Tweens().AddSequence();
  // Tying the sequence to the node is what lets the next praise stop it as a whole.
  praise.SetTarget(node);
  praise.Append(eng::FadeTo(label, 1.0f, 0.15f));
  // Runs alongside the fade-in, so the steps last 0.2 s, then a 0.1 s rest, 0.2 s of shrinking and
  // 0.1 s of fading: 0.6 s in all.
  praise.Join(eng::ScaleTo(node, 1.25f, 0.2f).SetEase(eng::Ease::InElastic).OnStart([&node] {
    node.SetLocalScale({0.25f, 0.25f});
  }));
  praise.AppendInterval(0.1f);
  praise.Append(eng::ScaleTo(node, 1.0f, 0.2f).SetEase(eng::Ease::InElastic));
  praise.Append(eng::FadeTo(label, 0.0f, 0.1f));
  praise.AppendCallback([&label, color] { label.SetColor(color.WithAlpha(0.0f)); });
}

void GameUI::ShowConfettiEffect() {
  // The node's active flag marks a burst in progress; a request during it is dropped, not queued.
  if (!confettiEffect || confettiEffect->ActiveSelf()) return;
  eng::StartRoutine(*this, Confetti());
}

// Relies on ShowConfettiEffect having checked the node for null.
eng::Routine GameUI::Confetti() {
  confettiEffect->SetActive(true);
  std::vector<eng::ParticleBurst*> bursts;
  confettiEffect->GetComponentsInChildren(bursts);
  for (eng::ParticleBurst* burst : bursts) burst->Play();
  co_await eng::Wait(2.0f);
  // Also opens the way for the next burst, since ShowConfettiEffect refuses while the node is
  // active.
  confettiEffect->SetActive(false);
}

// --- popups

void GameUI::ShowConfirmPopup(const std::string& content, std::function<void()> onConfirm) {
  // Without the popup there is no way to ask, so the confirmation does not run.
  if (!replayPopup) return;
  if (replayPopup->IsOpen()) {
    // The same button again closes the question without asking.
    replayPopup->OnNoButton();
    return;
  }
  confirmText = content;
  replayPopup->IsClosedOnEsc = true;
  // The popup's own yes hides it (clearing the question) before the confirmation runs.
  replayPopup->SetOnButtonYes([confirm = std::move(onConfirm)] {
    if (confirm) confirm();
  });
  replayPopup->SetOnButtonNo(nullptr);
  // Runs however the popup is closed, so confirmText does not outlive the question.
  replayPopup->SetOnHidden([this] { confirmText.clear(); });
  replayPopup->ShowUp(content, true);
}

// Presses the real button, so the answer takes the same path as a tap. Does nothing when no
// question is open.
void GameUI::AnswerConfirm(bool yes) {
  if (!replayPopup || !replayPopup->IsOpen()) return;
  eng::Button* button = yes ? replayPopup->btnYes : replayPopup->btnNo;
  if (button) button->Press();
}

void GameUI::OnPauseButton() {
  GameController* game = Controller();
  // The m_paused test also protects the saved time scale: a second pass would store the 0 set
  // below, and Resume would leave the game frozen. Any open popup blocks pausing too.
  if (!pausePopup || m_paused || !game || !game->Game() || game->State() != GameState::Playing ||
      SimplePopup::OpenCount() > 0)
    return;
  Play(UISfxController::SfxSettingOn);
  eng::Engine& engine = eng::Engine::Current();
  m_paused = true;
  m_timeScaleBeforePause = engine.Time().timeScale;
  engine.MutableTime().timeScale = 0.0f;
  pausePopup->IsClosedOnEsc = true;
  // Bound to hiding rather than to one button, so each way of closing the menu restarts the clock.
  pausePopup->SetOnHidden([this] { Resume(); });
  pausePopup->ShowUp();
}

// Harmless to call twice: the flag is cleared first, so the saved scale is applied once per pause.
void GameUI::Resume() {
  if (!m_paused) return;
  m_paused = false;
  eng::Engine::Current().MutableTime().timeScale = m_timeScaleBeforePause;
}

void GameUI::OnQuit() {
  Play(UISfxController::SfxHomeButton);
  if (GameController* game = Controller()) game->QuitGame();
}

// A name other than these three plays nothing.
void GameUI::PlayButtonSound(const std::string& name) {
  if (name == "replay") Play(UISfxController::SfxReplayButton);
  if (name == "quit") Play(UISfxController::SfxQuitGamePopup);
  if (name == "next") Play(UISfxController::SfxNextButton);
}

void GameUI::ShowSaveMe(int seconds, std::function<void()> onSaveDone, std::function<void()> onIgnore) {
  if (!m_saveMe) {
    // Without the offer on screen the player cannot take it: decline at once.
    if (onIgnore) onIgnore();
    return;
  }
  Analytics().SetCurrentScreen("Save Me Screen", "SaveMeUI");
  m_saveMe->GetNode().SetActive(true);
  m_saveMe->SetUpSaveMe(static_cast<float>(seconds), std::move(onSaveDone), std::move(onIgnore));
  SoundController::Instance().PlaySingle(UISfxController::SfxSaveMe);
}

void GameUI::ShowGameEndState(GameState state, int rating, int score, bool isHighestScore) {
  // Update reads this too: once it is no longer Playing, the back key leaves the level.
  endState = state;
  // Stars count only for a win, so a rating passed with a loss is stored as 0.
  endRating = state == GameState::Win ? rating : 0;
  endScore = score;
  endIsHighestScore = isHighestScore;
  if (state == GameState::Win)
    ShowVictory(rating, score, isHighestScore);
  else if (state == GameState::Lose)
    ShowDefeated();
}

void GameUI::ShowVictory(int rating, int score, bool isHighestScore) {
  Analytics().SetUserProperty("current_level_score", std::to_string(score));
  Analytics().SetCurrentScreen("Victory Screen", "VictoryPopup");
  if (victoryPopup)
    victoryPopup->SetUp(rating, score, isHighestScore,
                        {UISfxController::SfxRatingStars[0], UISfxController::SfxRatingStars[1],
                         UISfxController::SfxRatingStars[2]});
  // The rate prompt, after a few chosen levels, until the player has answered it for good.
  eng::Prefs& prefs = eng::Prefs::Instance();
  const int asked = prefs.GetInt(PrefKey::IsDoneRating, 0);
  if (asked <= kRatePromptsMax &&
      std::find(kRateLevels.begin(), kRateLevels.end(), Global::Level) != kRateLevels.end()) {
    // The showing is counted and saved before the prompt opens, so closing it without an answer
    // still uses one up. Winning level 20 can get here, level 21 cannot.
    prefs.SetInt(PrefKey::IsDoneRating, asked + 1);
    prefs.Save();
    ShowRateGame();
  }
}

void GameUI::ShowDefeated() {
  Analytics().SetCurrentScreen("Level Failed Screen", "DefeatPopup");
  // Cycles through 0, 1, 2 and back to 0 on the third loss. It is counted before the popup test,
  // so a missing popup does not change it.
  Global::LoseTimes += 1;
  if (Global::LoseTimes > 2) Global::LoseTimes = 0;
  if (!defeatPopup) return;
  // The controller is looked up when the button is pressed, so the handler does not hold a pointer
  // that may have gone stale.
  defeatPopup->SetOnButtonYes([] {
    if (GameController* game = Controller()) game->OnReplayButton();
  });
  defeatPopup->SetOnButtonNo([] {
    if (GameController* game = Controller()) game->BackToHome();
  });
  defeatPopup->ShowUp({}, true);
}

void GameUI::ShowLevelFailure(int level, const std::string& reason) {
  // The texts are stored even without a popup, so the reason can still be read from the fields.
  failureTitle = "Level " + std::to_string(level) + " cannot be played";
  failureReason = reason;
  if (failurePopup) failurePopup->ShowUp(failureTitle + "\n\n" + failureReason);
}

void GameUI::ShowAdsQuest(int index, std::function<void()> onOK, std::function<void()> onCancel) {
  // Without the popup neither callback runs, so a caller must not wait for one.
  if (!adsQuestPopup) return;
  adsQuestPopup->GetNode().SetActive(true);
  adsQuestPopup->IsClosedOnEsc = true;
  adsQuestPopup->SetIndex(index, std::move(onOK), std::move(onCancel));
  adsQuestPopup->ShowUp({}, true);
}

void GameUI::ShowRateGame() {
  if (!rateGamePopup) return;
  rateGamePopup->SetUp(rateTexts);
  rateGamePopup->IsClosedOnEsc = true;
  rateGamePopup->ShowUp();
}

// The stored answer replaces the showing count that ShowVictory keeps under the same key. A 5 lies
// above kRatePromptsMax and ends the prompts; -3 and -1 lie below it, so the prompt can return on
// a later chosen level.
void GameUI::AnswerRating(int stored, int answer) {
  eng::Prefs& prefs = eng::Prefs::Instance();
  prefs.SetInt(PrefKey::IsDoneRating, stored);
  prefs.Save();
  RateGamePopup::LogEventTally(Global::Level, answer, "GameScene");
  if (rateGamePopup) rateGamePopup->Hide();
}

void GameUI::OnRateMeButton() {
  // There is no store page to open on this platform: the answer is kept all the same.
  eng::Log::Info("rate: the app store's page would open here");
  AnswerRating(5, RateGamePopup::RateMe);
}

void GameUI::OnDislikeButton() { AnswerRating(-3, RateGamePopup::Dislike); }

void GameUI::OnNoThanks() { AnswerRating(-1, RateGamePopup::NoThanks); }
