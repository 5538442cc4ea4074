/*
 * Draws the local network's advert and the manager's banner on one persistent canvas, by polling
 * both in Update rather than being told of changes. AddAdvertPanel builds the nodes and hands
 * their pointers to the panel; Update then switches the advert and the banner on or off and passes
 * the advert's time to Animate, which works out the whole pose from that time. The close button
 * only asks the network to close: the advert disappears when Update next sees that nothing is
 * showing.
 */
#include "ads/advert_panel.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "ads/ad_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/render/screen.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/widgets/bg_adjust.hpp"

namespace {

constexpr eng::Color kInk = eng::Color::RGBA8(70, 40, 110);
constexpr float kOrbitRadius = 150.0f;
constexpr const char* kSceneryPicture = "bg/game/1";
constexpr const char* kOrbitBubbles[] = {"bubble/Red", "bubble/Yellow", "bubble/Blue", "bubble/Green",
                                         "bubble/Purple"};

// OutBack, so the card lands with a little overshoot.
float Overshoot(float t) {
  // The curve starts at 0 and ends at 1 but rises above 1 on the way: t = 0.5 gives u = -0.5 and 1
  // - 0.338 + 0.425, about 1.088.
  constexpr float s = 1.70158f;
  const float u = t - 1.0f;
  return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
}

eng::UiImage* AddPicture(eng::Node& parent, const char* name, const char* picture, eng::Vec2 at,
                         eng::Vec2 size) {
  auto* image = ui::AddRect(parent, name, {0.5f, 0.5f}, at, size)->AddComponent<eng::UiImage>();
  image->SetTexture(picture);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

// Looked up afresh on each call; the callers take a null as no advert showing.
eng::LocalAdNetwork* AdvertPanel::Network() const {
  return eng::Engine::Current().FindService<eng::LocalAdNetwork>();
}

bool AdvertPanel::IsOpen() const { return card && card->ActiveSelf(); }

void AdvertPanel::OnClose() {
  if (eng::LocalAdNetwork* network = Network(); network && network->CloseShowing())
    eng::Log::Info("advert: closed by its button");
}

void AdvertPanel::Update(float) {
  eng::LocalAdNetwork* network = Network();
  const bool showing = network && network->IsShowing();
  // Every part of the panel hangs below the card's parent, which the cover fills.
  eng::Node* root = card ? card->Parent() : nullptr;
  if (!root) return;
  // Switching the parent hides cover, scenery and card together. The component itself sits on the
  // canvas node above, which stays active, so Update goes on running while the advert is hidden.
  if (root->ActiveSelf() != showing) root->SetActive(showing);
  if (showing) Animate(network->ShowingSeconds(), network->Policy().closeButtonAfterSeconds);
  const AdManager* ads = AdManager::Instance();
  // The banner gives way to a full advert and comes back when that closes, as long as the manager
  // still counts it as shown.
  const bool bannerShown = ads && ads->BannerShown() && !showing;
  if (banner && banner->ActiveSelf() != bannerShown) banner->SetActive(bannerShown);
}

void AdvertPanel::Animate(float seconds, float closeButtonSeconds) {
  // Runs from 0 to 1 over kOpenSeconds and then holds, so the card grows from 0.6 to full size. At
  // 0.15 s it is 0.5, and the scale is 0.6 + 0.4 * 1.088, about 1.035.
  const float open = std::min(seconds / kOpenSeconds, 1.0f);
  const float scale = 0.6f + 0.4f * Overshoot(open);
  card->SetLocalScale({scale, scale});
  // The hamster hops; the bubbles circle it, once every four seconds.
  const float hop = std::abs(std::sin(seconds * std::numbers::pi_v<float> * 1.5f));
  // The absolute sine touches zero every two thirds of a second, which moves the hamster between
  // 70 and 110.
  if (hamster) hamster->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0.0f, 70.0f + 40.0f * hop});
  if (orbit) {
    const std::size_t count = orbit->ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
      // A quarter turn per second, plus an even share of the circle for each bubble: with five of
      // them, neighbours are 72 degrees apart.
      const float angle = seconds * std::numbers::pi_v<float> * 0.5f + 2.0f * std::numbers::pi_v<float> *
                                                                           static_cast<float>(i) /
                                                                           static_cast<float>(count);
      // The path is an ellipse, 225 to each side and 82.5 up and down, centred on the hamster's
      // resting height of 70.
      orbit->Child(i)->GetComponent<eng::RectTransform>()->SetAnchoredPosition(
          {kOrbitRadius * 1.5f * std::cos(angle), 70.0f + kOrbitRadius * 0.55f * std::sin(angle)});
    }
  }
  // With a wait of 5 s and 2 s gone, 3 s are left: the bar is 0.4 full and the text says "Close in
  // 3". Rounding up keeps a 1 in view until the wait is really over.
  const float left = std::max(closeButtonSeconds - seconds, 0.0f);
  // A wait of zero counts as a full bar, which also avoids dividing by zero.
  if (progress) progress->SetFillAmount(closeButtonSeconds > 0.0f ? 1.0f - left / closeButtonSeconds : 1.0f);
  const bool closable = left <= 0.0f;
  if (countDown)
    countDown->SetText(closable ? "Thanks for watching!"
                                : "Close in " + std::to_string(static_cast<int>(std::ceil(left))));
  if (closeButton) {
    eng::Node& button = closeButton->GetNode();
    if (button.ActiveSelf() != closable) button.SetActive(closable);
    // The button pops in over a fifth of a second.
    const float pop = closable ? std::min((seconds - closeButtonSeconds) / 0.2f, 1.0f) : 0.0f;
    // Overshoot(0) is 0, so the button appears at half size and grows to full size from there.
    button.SetLocalScale({0.5f + 0.5f * Overshoot(pop), 0.5f + 0.5f * Overshoot(pop)});
  }
}

AdvertPanel& AddAdvertPanel(eng::Engine& engine) {
  eng::Node* root = engine.CreateNode("Advert Panel");
  auto* canvas = root->AddComponent<eng::UiCanvas>();
  canvas->SetSortOrder(AdvertPanel::kSortOrder);
  // An advert takes the whole window, the bars beside the game's screen too.
  canvas->SetFit(eng::CanvasFit::Screen);
  canvas->Layout(engine.Service<eng::Screen>());
  auto* panel = root->AddComponent<AdvertPanel>();

  eng::Node* shown = root->CreateChild("Advert");
  shown->AddComponent<eng::RectTransform>()->Stretch();
  // The cover is a raycast target: touches stop at the advert.
  ui::AddBackdrop(*shown, "Cover", "ui/cover")->SetColor(eng::Color::RGBA8(4, 2, 18, 235));
  // The advertised game's own world behind its card, covering any window without stretching.
  eng::Node* world = ui::AddRect(*shown, "World", {0.5f, 0.5f}, {}, eng::Screen::kReferenceSize);
  auto* scenery = world->AddComponent<eng::UiImage>();
  scenery->SetTexture(kSceneryPicture);
  scenery->SetColor(eng::Color::RGBA8(150, 140, 190));
  scenery->SetRaycastTarget(false);
  world->AddComponent<BgAdjust>();

  eng::Node* card = ui::AddRect(*shown, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 980.0f});
  ui::AddBackdrop(*card, "Panel", "ui/panel");
  panel->card = card;

  eng::Node* tag = ui::AddRect(*card, "Tag", {0.0f, 1.0f}, {90.0f, -50.0f}, {120.0f, 48.0f});
  tag->AddComponent<eng::UiImage>()->SetColor(eng::Color::RGBA8(255, 196, 40));
  tag->GetComponent<eng::UiImage>()->SetRaycastTarget(false);
  ui::AddLabel(*tag, "Text", {0.5f, 0.5f}, {}, {110.0f, 44.0f}, 30.0f, kInk)->SetText("AD");

  eng::Label* title = ui::AddLabel(*card, "Title", {0.5f, 1.0f}, {0.0f, -150.0f}, {560.0f, 90.0f}, 64.0f,
                                   eng::Color::RGBA8(255, 120, 60));
  title->SetText("HAMSTER HOP");
  title->SetOutline(eng::Color::White(), 5.0f);
  title->SetShadow(kInk.WithAlpha(0.5f), {0.0f, -6.0f});
  eng::Label* line = ui::AddLabel(*card, "Line", {0.5f, 1.0f}, {0.0f, -225.0f}, {560.0f, 50.0f}, 34.0f, kInk);
  line->SetText("Hop, pop and roll through 500 levels!");
  line->SetShrinkToFit(true);

  eng::Node* stage = ui::AddRect(*card, "Stage", {0.5f, 0.5f}, {0.0f, 20.0f}, {560.0f, 420.0f});
  AddPicture(*stage, "Glow", "ui/panel/inner", {0.0f, 0.0f}, {560.0f, 420.0f})
      ->SetType(eng::ImageType::Sliced);
  eng::Node* orbit = ui::AddRect(*stage, "Orbit", {0.5f, 0.5f}, {}, {560.0f, 420.0f});
  // Animate spaces the bubbles by the orbit's child count, so this node must hold nothing but
  // bubbles; another picture in the list respaces the ring by itself.
  for (const char* bubble : kOrbitBubbles) AddPicture(*orbit, "Bubble", bubble, {}, {84.0f, 84.0f});
  panel->orbit = orbit;
  panel->hamster =
      &AddPicture(*stage, "Hamster", "rig/hamster/still", {0.0f, 70.0f}, {150.0f, 206.0f})->GetNode();

  ui::AddButton(*card, "Install", "PLAY FREE", {0.0f, -280.0f}, {380.0f, 104.0f}, ui::kGreenButton, [] {
    // There is no store to send the player to: the button only says it was pressed.
    eng::Log::Info("advert: its install button was pressed");
  });

  eng::Node* bar = ui::AddRect(*card, "Bar", {0.5f, 0.0f}, {0.0f, 90.0f}, {520.0f, 26.0f});
  auto* frame = bar->AddComponent<eng::UiImage>();
  frame->SetTexture("ui/bar/frame");
  frame->SetType(eng::ImageType::Sliced);
  frame->SetRaycastTarget(false);
  eng::UiImage* fill = AddPicture(*bar, "Fill", "ui/bar/fill", {}, {506.0f, 16.0f});
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  panel->progress = fill;
  panel->countDown =
      ui::AddLabel(*card, "CountDown", {0.5f, 0.0f}, {0.0f, 46.0f}, {520.0f, 44.0f}, 30.0f, kInk);

  panel->closeButton = ui::AddIconButton(*card, "Close", "ui/icon/close", {1.0f, 1.0f}, {-30.0f, -30.0f},
                                         88.0f, [panel] { panel->OnClose(); });
  // Hidden until Animate finds that the wait is over.
  panel->closeButton->GetNode().SetActive(false);

  shown->SetActive(false);

  // The banner: the standard strip at the bottom of the screen.
  eng::Node* banner = ui::AddRect(*root, "Banner", {0.5f, 0.0f}, {0.0f, 50.0f}, {720.0f, 100.0f});
  auto* strip = banner->AddComponent<eng::UiImage>();
  strip->SetColor(eng::Color::RGBA8(255, 248, 230));
  ui::AddLabel(*banner, "Tag", {0.0f, 0.5f}, {50.0f, 0.0f}, {70.0f, 40.0f}, 28.0f, kInk)->SetText("AD");
  eng::Label* pitch = ui::AddLabel(*banner, "Text", {0.5f, 0.5f}, {20.0f, 0.0f}, {540.0f, 60.0f}, 34.0f,
                                   eng::Color::RGBA8(255, 120, 60));
  pitch->SetText("HAMSTER HOP - play free!");
  pitch->SetShrinkToFit(true);
  // The banner hangs from the canvas root, not from the "Advert" node, so it can be up while the
  // advert is hidden.
  banner->SetActive(false);
  panel->banner = banner;
  engine.DontDestroyOnLoad(*root);
  return *panel;
}
