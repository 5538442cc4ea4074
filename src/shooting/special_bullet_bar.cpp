/*
 * Keeps the HUD's special-ball slots in step with the player's data and passes balls to the
 * cannon. UpdateValueSlots fills the slots from the boost and bought counts; during a level
 * CreditPack raises the bought count and Taken lowers it. Deliver starts a routine that waits for
 * session and cannon to be ready before calling SwitchToSpecialBall. AddSpecialBulletBar builds
 * the widgets, and SetUsable relies on the child order made there.
 */
#include "shooting/special_bullet_bar.hpp"

#include <algorithm>

#include "bubbles/game_session.hpp"
#include "engine/core/node.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/data_controller.hpp"
#include "shooting/bullet_slot.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/special_bullet_info_helper.hpp"
#include "ui/popups/popup_parts.hpp"

SpecialBulletBar::SpecialBulletBar() { s_instance = this; }

// Clears the instance only if it is still this bar, so a new bar built before the old one is
// destroyed stays reachable.
SpecialBulletBar::~SpecialBulletBar() {
  if (s_instance == this) s_instance = nullptr;
}

// Adds two sources into one number: 2 in SpecialBullets and 3 in BoughtBullets give the slot 5. A
// kind past the end of SpecialBullets counts as 0 there; BoughtBullets is indexed directly, so a
// slot's Type must lie within it.
void SpecialBulletBar::UpdateValueSlots() {
  const PlayerData& player = DataController::Instance().Player;
  for (BulletSlot* slot : slots) {
    if (!slot) continue;
    const auto index = static_cast<std::size_t>(slot->Type);
    const int owned = index < player.SpecialBullets.size() ? player.SpecialBullets[index] : 0;
    slot->SetUp(owned + player.BoughtBullets[index]);
  }
}

BulletSlot* SpecialBulletBar::GetBulletSlot(int index) {
  return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(index)]
                                                              : nullptr;
}

BulletSlot* SpecialBulletBar::FindSlot(BubbleType type) {
  for (BulletSlot* slot : slots)
    if (slot && slot->Type == type) return slot;
  return nullptr;
}

void SpecialBulletBar::SetUsable(bool usable) {
  for (BulletSlot* slot : slots)
    if (slot && slot->GetNode().ChildCount() > 1) slot->GetNode().Child(1)->SetActive(usable);
}

void SpecialBulletBar::Taken(BubbleType type, int left) {
  int& bought = DataController::Instance().Player.BoughtBullets[static_cast<std::size_t>(type)];
  // Falls only once fewer balls are left than were bought. With 3 bought among 5, going down to 4
  // keeps 3 and going down to 2 makes it 2; a larger left never raises it.
  bought = std::clamp(left, 0, bought);
}

void SpecialBulletBar::CreditPack(BubbleType type, int count) {
  int& bought = DataController::Instance().Player.BoughtBullets[static_cast<std::size_t>(type)];
  // Compared by subtraction, so no sum above the cap is formed: 9990 with a pack of 18 exceeds
  // 9981 and becomes 9999.
  bought = bought > 9999 - count ? 9999 : bought + count;
  if (BulletSlot* slot = FindSlot(type)) slot->AddBought(count);
}

bool SpecialBulletBar::CanLoadSpecialBall() {
  const GameSession* session = GameSession::Instance();
  const CannonController* cannon = CannonController::Instance();
  return session && session->IsGameRunning() && session->IsBallAvailable() && cannon && cannon->IsAvailable();
}

void SpecialBulletBar::Deliver(BubbleType type) { eng::StartRoutine(*this, DeliverWhenReady(type)); }

eng::Routine SpecialBulletBar::DeliverWhenReady(BubbleType type) {
  const auto over = [] {
    const GameSession* session = GameSession::Instance();
    return !session || session->State() != GameState::Playing;
  };
  // The lambda lives in the coroutine's frame, so the reference to it stays valid while the
  // routine is suspended. Testing over() as well lets the wait end when the level does.
  co_await eng::Until([&over] { return CanLoadSpecialBall() || over(); });
  if (over()) co_return;
  // Past the check above, the wait ended through CanLoadSpecialBall, which requires a cannon,
  // hence no null test here.
  CannonController::Instance()->SwitchToSpecialBall(type);
}

// --- the widgets

namespace {
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
constexpr float kSlotSize = 84.0f;

BulletSlot* AddSlot(eng::Node& parent, BubbleType type) {
  const std::string kind(BubbleTypeName(type));
  eng::Node* node = ui::AddRect(parent, "Slot", {0.5f, 0.5f}, {}, {kSlotSize, kSlotSize});
  node->SetName("Slot" + kind);
  node->AddComponent<eng::UiImage>()->SetTexture("ui/slot");
  auto* slot = node->AddComponent<BulletSlot>();
  slot->Type = type;
  node->AddComponent<eng::Button>()->AddListener([slot] { slot->OnSelect(); });
  // Child 0 the ball, child 1 the ring that says the cannon can take it.
  slot->avatar =
      ui::AddPicture(*node, "Ball", ("ball/" + kind).c_str(), kCentre, {0.0f, 2.0f}, {58.0f, 58.0f});
  // Has to stay the second child added, because SetUsable switches Child(1).
  ui::AddPicture(*node, "Ready", "fx/ring", kCentre, {}, {kSlotSize + 8.0f, kSlotSize + 8.0f})
      ->SetColor(eng::Color::RGBA8(255, 236, 140, 150));
  // The count on a small dark badge in the lower right corner.
  eng::Node* badge = ui::AddRect(*node, "Count", {0.5f, 0.5f}, {28.0f, -28.0f}, {42.0f, 42.0f});
  auto* disc = badge->AddComponent<eng::UiImage>();
  disc->SetTexture("ui/button/round");
  disc->SetRaycastTarget(false);
  slot->txtNum = ui::AddLabel(*badge, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {40.0f, 36.0f}, 28.0f);
  slot->txtNum->SetShrinkToFit(true);
  slot->txtNum->SetRaycastTarget(false);
  // Nothing held: a plus over the ball says an advert brings one.
  eng::Node* plus = ui::AddRect(*node, "Plus", {0.5f, 0.5f}, {28.0f, -28.0f}, {42.0f, 42.0f});
  auto* green = plus->AddComponent<eng::UiImage>();
  green->SetTexture("ui/button/green");
  green->SetRaycastTarget(false);
  ui::AddPicture(*plus, "Icon", "ui/icon/plus", kCentre, {}, {28.0f, 28.0f});
  slot->btnPlus = plus;
  // Kinds that are sold carry a coin that opens the shop.
  if (SpecialBulletInfoHelper::FindIndex(type)) {
    eng::Node* shop = ui::AddRect(*node, "Shop", {0.5f, 0.5f}, {-30.0f, 30.0f}, {38.0f, 38.0f});
    shop->AddComponent<eng::UiImage>()->SetTexture("ui/icon/coin");
    // Captures only the kind and looks the bar up at the tap, so openShop may be given after the
    // slot is built, and a tap without it does nothing.
    shop->AddComponent<eng::Button>()->AddListener([type] {
      SpecialBulletBar* bar = SpecialBulletBar::Instance();
      if (bar && bar->openShop) bar->openShop(type);
    });
  }
  slot->SetUp(0);
  return slot;
}
}  // namespace

SpecialBulletBar* AddSpecialBulletBar(eng::Node& parent) {
  eng::Node* root = parent.CreateChild("SpecialBulletBar");
  root->AddComponent<eng::RectTransform>()->Stretch();
  auto* bar = root->AddComponent<SpecialBulletBar>();
  // Pushed in kSlotTypes order, which keeps GetBulletSlot's index in step with that list.
  for (BubbleType type : SpecialBulletBar::kSlotTypes) bar->slots.push_back(AddSlot(*root, type));
  return bar;
}
