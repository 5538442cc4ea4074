/*
 * Builds the play screen's HUD and popups in code and hands their widgets to one GameUI.
 * BuildGameUi creates the canvas asleep, adds the layers from back to front, and wakes the whole
 * tree once the pointers are in place. The helpers each build one part and store what the running
 * game has to reach in fields of GameUI. Button callbacks either go back to that GameUI or look up
 * the GameController at the moment of the tap. Some helpers read what an earlier one stored, so
 * their order is fixed by more than the layering.
 */
#include "game/game_ui_layout.hpp"

#include <string>

#include "ads/ads_quest_popup.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/count_score.hpp"
#include "game/game_controller.hpp"
#include "game/game_effects.hpp"
#include "game/game_scenes.hpp"
#include "game/game_ui.hpp"
#include "game/power_bar_ui.hpp"
#include "game/save_me_ui.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/special_bullet_purchase_popup.hpp"
#include "shooting/touch_pad.hpp"
#include "ui/popups/defeat_popup.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/popups/rate_game_popup.hpp"
#include "ui/popups/replay_popup.hpp"
#include "ui/popups/victory_popup.hpp"
#include "ui/sound/sound_switch.hpp"
#include "ui/widgets/ui_energy_bar.hpp"

namespace {
using ui::AddIconButton;
using ui::AddLabel;
using ui::AddPicture;
using ui::AddRect;
using ui::ButtonText;

constexpr eng::Color kGold = eng::Color::RGBA8(255, 226, 120);

// Callbacks call this when they run and test the result, so a tap made while there is no
// controller does nothing.
GameController* Controller() { return GameController::instance(); }

// T has to be a type that ui::BuildPopup can create. Popups with a Build function of their own do
// not pass through here, so their builders set unscaledTime by hand.
template <class T>
T* Popup(eng::Node& root, const char* name, const ui::PopupLook& look) {
  T* popup = ui::BuildPopup<T>(root, name, look);
  popup->unscaledTime = true;  // the pause menu and what opens over it move while play is frozen
  return popup;
}

// --- the top bar

void BuildTopBar(eng::Node& root, GameUI& ui) {
  // AddRect gives the bar a single anchor point and a width of 0. The anchors set below run from
  // the left to the right edge, which turns that 0 into "as wide as the canvas". Size and position
  // are set again after the anchors because they are measured from them.
  eng::Node* bar = AddRect(root, "TopBar", {0.5f, 1.0f}, {0.0f, -GameUiLayout::kTopBarHeight * 0.5f},
                           {0.0f, GameUiLayout::kTopBarHeight});
  auto* rect = bar->GetComponent<eng::RectTransform>();
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, GameUiLayout::kTopBarHeight});
  // With a height of 150 the bar's centre lies 75 units under the top edge, so the bar covers
  // exactly the top 150 units.
  rect->SetAnchoredPosition({0.0f, -GameUiLayout::kTopBarHeight * 0.5f});
  // The band's picture hangs 12 units lower: its shadow falls on the board's edge.
  eng::Node* band = bar->CreateChild("Band");
  band->AddComponent<eng::RectTransform>()->Stretch({0.0f, -12.0f}, {});
  auto* back = band->AddComponent<eng::UiImage>();
  back->SetTexture("ui/topbar");
  back->SetType(eng::ImageType::Sliced);

  AddIconButton(*bar, "Pause", "ui/icon/pause", {0.0f, 0.5f}, {72.0f, 6.0f}, 104.0f,
                [&ui] { ui.OnPauseButton(); });

  // The labels and the star bar stand 40 units left of the centre to leave room for the badges at
  // the right. On a canvas 720 wide the star bar spans 185 to 455, the targets 478 to 582 and the
  // shots 594 to 698.
  ui.levelLabel = AddLabel(*bar, "Level", {0.5f, 1.0f}, {-40.0f, -26.0f}, {300.0f, 36.0f}, 28.0f, kGold);
  ui.levelLabel->SetOutline(eng::Color::RGBA8(40, 24, 80, 220), 2.0f);
  ui.scoreLabel = AddLabel(*bar, "Score", {0.5f, 1.0f}, {-40.0f, -66.0f}, {300.0f, 52.0f}, 48.0f);

  // The star bar: the fill runs inside the frame; the stars sit on it at their thresholds.
  eng::Node* stars = AddRect(*bar, "StarBar", {0.5f, 1.0f}, {-40.0f, -112.0f}, {270.0f, 32.0f});
  auto* frame = stars->AddComponent<eng::UiImage>();
  frame->SetTexture("ui/bar/frame");
  frame->SetType(eng::ImageType::Sliced);
  frame->SetRaycastTarget(false);
  // The fill is 254 by 20 in a frame of 270 by 32, which leaves 8 units at each end and 6 above
  // and below.
  eng::Node* fillNode = AddRect(*stars, "Fill", {0.5f, 0.5f}, {}, {254.0f, 20.0f});
  auto* fill = fillNode->AddComponent<eng::UiImage>();
  fill->SetTexture("ui/bar/fill");
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetRaycastTarget(false);
  auto* energy = stars->AddComponent<UIEnergyBar>();
  energy->fill = fill;
  energy->startValue = 0.0f;
  ui.ratingBar = energy;
  // Star i stands at -127 + 127 * i: the first at the left end of the 254-unit fill, the second at
  // its middle (0), the third at its right end (127). A change to the fill's width has to be
  // carried over to these numbers.
  for (std::size_t i = 0; i < ui.ratingStars.size(); ++i)
    ui.ratingStars[i] = AddPicture(*stars, "Star", GameUI::kStarOff, {0.5f, 0.5f},
                                   {-127.0f + 127.0f * static_cast<float>(i), 2.0f}, {46.0f, 46.0f});

  // Targets, shown on levels that have them, and shots.
  eng::Node* targets = AddRect(*bar, "Targets", {1.0f, 0.5f}, {-190.0f, 0.0f}, {104.0f, 140.0f});
  AddPicture(*targets, "Icon", "ui/icon/target", {0.5f, 0.5f}, {0.0f, 20.0f}, {76.0f, 76.0f});
  ui.targetsLabel = AddLabel(*targets, "Count", {0.5f, 0.5f}, {0.0f, -42.0f}, {104.0f, 40.0f}, 32.0f);
  ui.targetsLabel->SetShrinkToFit(true);
  // The whole node is handed over, so the icon and the count are shown or hidden together. It
  // starts hidden.
  ui.targetsBadge = targets;
  targets->SetActive(false);

  eng::Node* shots = AddRect(*bar, "Shots", {1.0f, 0.5f}, {-74.0f, 16.0f}, {104.0f, 104.0f});
  shots->AddComponent<eng::UiImage>()->SetTexture("ui/slot");
  shots->GetComponent<eng::UiImage>()->SetRaycastTarget(false);
  ui.shotsLabel = AddLabel(*shots, "Count", {0.5f, 0.5f}, {0.0f, 2.0f}, {88.0f, 64.0f}, 50.0f);
  ui.shotsLabel->SetShrinkToFit(true);
  ui.shotsBadge = shots;
  // The caption's words do not change, so no pointer to it is kept.
  AddLabel(*bar, "ShotsCaption", {1.0f, 0.5f}, {-74.0f, -52.0f}, {120.0f, 34.0f}, 28.0f, kGold)
      ->SetText("SHOTS");
}

// --- effects

void BuildEffects(eng::Node& root, GameUI& ui) {
  // This layer covers the whole canvas and is built before the top bar, so praise and confetti
  // pass under the bar.
  eng::Node* effects = root.CreateChild("Effects");
  effects->AddComponent<eng::RectTransform>()->Stretch();
  ui.effects = effects;

  eng::Label* praise = AddLabel(*effects, "Praise", {0.5f, 0.5f}, {0.0f, 120.0f}, {700.0f, 160.0f}, 104.0f);
  // The praise comes in its own colour; a white rim and a dark drop keep it readable on any board.
  praise->SetOutline(eng::Color::White(), 6.0f);
  praise->SetShadow(eng::Color::RGBA8(30, 10, 60, 200), {0.0f, -10.0f});
  // At size 104 a long praise would run out of its 700-unit box; it shrinks instead.
  praise->SetShrinkToFit(true);
  ui.textEffect = praise;

  // Confetti rains from the top bar, in four colours.
  eng::Node* confetti =
      AddRect(*effects, "Confetti", {0.5f, 1.0f}, {0.0f, -GameUiLayout::kTopBarHeight}, {10, 10});
  const eng::Color colours[] = {eng::Color::RGBA8(255, 90, 110), eng::Color::RGBA8(255, 220, 80),
                                eng::Color::RGBA8(90, 200, 255), eng::Color::RGBA8(120, 230, 110)};
  std::uint64_t seed = 11;
  // A burst has one start colour, so each colour gets a burst of its own. The seeds run 11, 12,
  // 13, 14: with equal seeds the four bursts would share one scatter, since the rest of their
  // settings are the same.
  for (const eng::Color& colour : colours) {
    auto* burst = confetti->CreateChild("Burst")->AddComponent<eng::ParticleBurst>();
    eng::ParticleSettings& s = burst->Settings();
    s.count = 30;
    s.texture = "fx/confetti";
    s.startColor = colour;
    s.speedMin = 250.0f;
    s.speedMax = 650.0f;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 1.9f;
    s.sizeMin = 18.0f;
    s.sizeMax = 30.0f;
    s.gravity = {0.0f, -700.0f};
    // With y up, -90 degrees points straight down, the same way as the gravity; the spread fans
    // the pieces out around that direction.
    s.direction = -90.0f;
    s.spread = 150.0f;
    s.worldSpace = false;
    burst->SetSeed(seed++);
  }
  // One switch for the four bursts, which all hang under this node.
  confetti->SetActive(false);
  ui.confettiEffect = confetti;

  // The floating texts' pools come with the scene's other effects (game_effects.hpp).
  ui.edges = &BuildPlayEdges(*effects);
}

// --- popups

void BuildPause(eng::Node& root, GameUI& ui) {
  // The menu brings its own three buttons, so the look asks for no yes/no pair.
  ui::PopupLook look;
  look.size = {560.0f, 640.0f};
  look.title = "PAUSED";
  look.yesNo = false;
  SimplePopup* pause = Popup<SimplePopup>(root, "Pause", look);
  eng::Node& panel = *ui::PopupPanel(*pause);
  // The popup is built with a body label, which this menu has no text for.
  pause->txtContent->GetNode().SetActive(false);
  // Two switch slots; the sound module dresses them as its switches.
  AddSoundSwitch(*AddRect(panel, "SoundSlot", {0.5f, 0.5f}, {-80.0f, 170.0f}, {120.0f, 120.0f}),
                 SoundSwitch::Sound);
  AddSoundSwitch(*AddRect(panel, "MusicSlot", {0.5f, 0.5f}, {80.0f, 170.0f}, {120.0f, 120.0f}),
                 SoundSwitch::Music);
  // Resume closes the menu through the popup's own close handler. The button lives under that
  // popup's panel, so the captured pointer is good for as long as the button is.
  ui::AddButton(panel, "Resume", "Resume", {0.0f, 20.0f}, {380.0f, 100.0f}, ui::kGreenButton,
                [pause] { pause->OnCloseButton(); });
  ui::AddButton(panel, "Replay", "Replay", {0.0f, -100.0f}, {380.0f, 96.0f}, ui::kBlueButton, [] {
    if (GameController* game = Controller()) game->OnReplayButton();
  });
  ui::AddButton(panel, "Map", "Map", {0.0f, -215.0f}, {380.0f, 96.0f}, ui::kOrangeButton, [] {
    if (GameController* game = Controller()) game->QuitGame();
  });
  ui.pausePopup = pause;
}

// Runs after BuildPause, because it reads ui.pausePopup to set its parent; called earlier, it
// would store a null parent.
void BuildConfirm(eng::Node& root, GameUI& ui) {
  ReplayPopup* confirm = ReplayPopup::Build(root);
  confirm->unscaledTime = true;  // it opens over the pause menu, while play is frozen
  confirm->ParentPopup = ui.pausePopup;
  ui.replayPopup = confirm;
}

// Connects the popup's three exits to the controller. It has to run before BuildRate, which takes
// the victory popup as its parent.
void BuildVictory(eng::Node& root, GameUI& ui) {
  VictoryPopup* victory = VictoryPopup::Build(root);
  victory->unscaledTime = true;
  victory->onNext = [] {
    if (GameController* game = Controller()) game->NextLevel();
  };
  victory->onReplay = [] {
    if (GameController* game = Controller()) game->OnReplayButton();
  };
  victory->onQuit = [] {
    if (GameController* game = Controller()) game->BackToHome();
  };
  ui.victoryPopup = victory;
}

// Only the clock and the pointer are set here; the popup gets no hooks from this builder.
void BuildDefeat(eng::Node& root, GameUI& ui) {
  DefeatPopup* defeat = DefeatPopup::Build(root);
  defeat->unscaledTime = true;
  ui.defeatPopup = defeat;
}

// Builds the rate prompt on top of the victory popup, so BuildVictory must have run. The button
// taps go to GameUI rather than straight to the controller.
void BuildRate(eng::Node& root, GameUI& ui) {
  ui::PopupLook look;
  look.size = {620.0f, 760.0f};
  look.title = " ";
  look.yesNo = false;
  look.bodyFontSize = 34.0f;
  RateGamePopup* rate = Popup<RateGamePopup>(root, "RateGame", look);
  eng::Node& panel = *ui::PopupPanel(*rate);
  rate->txtTitle = ui::PopupTitle(*rate);
  // Five stars 100 units apart, from -200 to 200, centred on the panel. They are decoration, so no
  // pointers to them are kept.
  for (int i = 0; i < 5; ++i)
    AddPicture(panel, "Star", "ui/star/on", {0.5f, 0.5f}, {-200.0f + 100.0f * static_cast<float>(i), 250.0f},
               {84.0f, 84.0f});
  auto* body = &rate->txtContent->Rect();
  // Centred at 80 and 220 high, the text runs from -30 to 190. That keeps it clear of the stars,
  // which begin at 208, and of the Rate button, which ends at -60.
  body->SetSizeDelta({530.0f, 220.0f});
  body->SetAnchoredPosition({0.0f, 80.0f});
  rate->txtContent->SetWordWrap(true);
  // The three buttons are built with empty captions; their labels are handed to the popup below so
  // that it can word them.
  rate->btnRate = ui::AddButton(panel, "Rate", "", {0.0f, -110.0f}, {440.0f, 100.0f}, ui::kGreenButton,
                                [&ui] { ui.OnRateMeButton(); });
  rate->btnDislike = ui::AddButton(panel, "Dislike", "", {0.0f, -215.0f}, {360.0f, 84.0f}, ui::kRedButton,
                                   [&ui] { ui.OnDislikeButton(); });
  rate->btnNoThanks = ui::AddButton(panel, "NoThanks", "", {0.0f, -310.0f}, {360.0f, 84.0f}, ui::kBlueButton,
                                    [&ui] { ui.OnNoThanks(); });
  rate->txtRateFiveStarButton = ButtonText(rate->btnRate);
  rate->txtDislikeButton = ButtonText(rate->btnDislike);
  rate->txtNoThanksButton = ButtonText(rate->btnNoThanks);
  rate->ParentPopup = ui.victoryPopup;
  ui.rateGamePopup = rate;
}

// This popup offers one way out. Setting look.ok is what asks for btnOK, which the code below
// renames and points at LeaveUnplayableLevel.
void BuildFailure(eng::Node& root, GameUI& ui) {
  ui::PopupLook look;
  look.size = {640.0f, 560.0f};
  look.title = "SORRY";
  look.yesNo = false;
  look.ok = true;
  look.bodyFontSize = 34.0f;
  SimplePopup* failure = Popup<SimplePopup>(root, "LevelFailure", look);
  failure->txtContent->SetWordWrap(true);
  if (eng::Label* ok = ButtonText(failure->btnOK)) ok->SetText("Back to map");
  failure->SetOnButtonOK([] {
    if (GameController* game = Controller()) game->LeaveUnplayableLevel();
  });
  ui.failurePopup = failure;
}
}  // namespace

// The order of the calls is the order of the layers and also serves the lookups between parts: the
// touch pad before BuildPowerBar, which searches the tree for it, victory before the rate prompt,
// and pause before its confirmation. A new widget belongs before the final SetActive, with its
// pointer stored by then.
GameUI* BuildGameUi(eng::Engine& engine, eng::SpriteRenderer* background, eng::Node* boardTop) {
  eng::Node* root = engine.CreateNode("Game UI");
  root->SetActive(false);  // the HUD and its popups read their widgets when they wake
  auto* canvas = root->AddComponent<eng::UiCanvas>();
  canvas->SetSortOrder(10);
  canvas->Layout(engine.Service<eng::Screen>());
  auto* ui = root->AddComponent<GameUI>();
  ui->background = background;
  ui->boardTop = boardTop;

  // The touch pad: the play area below the top bar, under every other element of the HUD.
  eng::Node* pad = root->CreateChild("TouchPad");
  // Stretch takes insets: none at the left and bottom, 150 at the top, so the pad ends where the
  // top bar begins. A negative inset makes a rect grow, as with the top bar's band.
  pad->AddComponent<eng::RectTransform>()->Stretch({}, {0.0f, GameUiLayout::kTopBarHeight});
  // A fully clear image shows nothing but still gives the pad a surface to be touched.
  pad->AddComponent<eng::UiImage>()->SetColor(eng::Color::Clear());
  pad->AddComponent<TouchPad>();
  // A tap on the cannon swaps its balls instead of firing.
  eng::Node* swap =
      AddRect(*root, "SwapBall", {0.5f, 0.5f}, {0.0f, GameSceneLayout::kCannonY}, {130.0f, 130.0f});
  swap->AddComponent<eng::UiImage>()->SetColor(eng::Color::Clear());
  // This button is added after the pad and so lies over it; otherwise the pad would take the tap.
  swap->AddComponent<eng::Button>()->AddListener([] {
    if (CannonController* cannon = CannonController::Instance()) cannon->SwitchBall();
  });

  // The score bags stand under the bottom bar's widgets, over the falling bubbles.
  BuildScoreBags(*root);
  eng::Node* bottom = AddRect(*root, "BottomBar", {0.5f, 0.0f}, {0.0f, GameUiLayout::kBottomBarHeight * 0.5f},
                              {0.0f, GameUiLayout::kBottomBarHeight});
  auto* bottomRect = bottom->GetComponent<eng::RectTransform>();
  // The same scheme as the top bar, held to the bottom edge: full width, 190 high, centre 95 units
  // up.
  bottomRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  bottomRect->SetSizeDelta({0.0f, GameUiLayout::kBottomBarHeight});
  bottomRect->SetAnchoredPosition({0.0f, GameUiLayout::kBottomBarHeight * 0.5f});
  ui->bottomBar = bottom;
  // The slots become children of the bottom bar, the other power widgets children of the root. The
  // returned pointer is kept because the purchase popup is built later, to lie above the HUD.
  PowerBarUI* power = BuildPowerBar(*root, *bottom);

  BuildEffects(*root, *ui);
  BuildTopBar(*root, *ui);
  SaveMeUI::Build(*root);
  BuildVictory(*root, *ui);
  BuildDefeat(*root, *ui);
  BuildRate(*root, *ui);
  BuildPause(*root, *ui);
  BuildConfirm(*root, *ui);
  BuildFailure(*root, *ui);
  ui->adsQuestPopup = AdsQuestPopup::Build(*root);
  ui->adsQuestPopup->unscaledTime = true;
  power->purchasePopup = BuildSpecialBulletPurchasePopup(*root);
  // Popups wake with the canvas: their buttons are wired then.
  for (SimplePopup* popup : std::initializer_list<SimplePopup*>{
           ui->victoryPopup, ui->defeatPopup, ui->rateGamePopup, ui->pausePopup, ui->replayPopup,
           ui->failurePopup, ui->adsQuestPopup})
    popup->GetNode().SetActive(true);
  // While the root sleeps, marking the popups active above only prepares them. Here the whole tree
  // wakes at once, with every pointer already stored.
  root->SetActive(true);
  return ui;
}
