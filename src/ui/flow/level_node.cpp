/*
 * Builds the level nodes of the map and controls how they look and react. BuildLevelNode assembles
 * the picture, button, number, stars and lock; SetUp then fills in a level, SetOnSelect attaches
 * its action and SetPlayable shows or lifts the lock. Locking also removes the listeners added so
 * far, so SetPlayable(false) has to come after SetOnSelect. UIButtonLevelNode sits on the same
 * root and animates the picture during a press, keeping the scale, colour and height to return to.
 */
#include "ui/flow/level_node.hpp"

#include <cstdio>

#include "engine/core/node.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/popups/ui_rate.hpp"

void UIButtonLevelNode::Start() {
  auto* button = GetNode().GetComponent<eng::Button>();
  if (!animatedImage) animatedImage = GetNode().GetComponent<eng::UiImage>();
  if (!button || !animatedImage) return;
  eng::Node& node = animatedImage->GetNode();
  // Scale and colour are read once, here, and every release goes back to them, so a change made to
  // either later lasts only until the next press ends.
  m_scale = node.LocalScale();
  m_color = animatedImage->GetColor().WithAlpha(1.0f);
  button->SetPressScale(1.0f);  // this animation replaces the button's own
  button->OnDown([this] { PressDown(); });
  button->OnUp([this] { PressUp(); });
}

void UIButtonLevelNode::PressDown() {
  eng::Node& node = animatedImage->GetNode();
  // Colour tweens belong to the image, move and scale tweens to its node, so both are cleared; a
  // leftover release tween would otherwise pull the same values the other way.
  eng::Tweens().KillTweensOf(*animatedImage);
  eng::Tweens().KillTweensOf(node);
  // A repeated press-down while held keeps the first height. Reading it again could take the
  // lowered position, 95 instead of 100, as the place to return to.
  if (!m_held) m_height = node.LocalPosition().y;
  m_held = true;
  const eng::Color now = animatedImage->GetColor();
  eng::ColorTo(*animatedImage, eng::Color{now.r * kDarken, now.g * kDarken, now.b * kDarken, 1.0f}, kSeconds);
  eng::LocalMoveYTo(node, m_height - kDrop, kSeconds).SetEase(eng::Ease::Linear);
  eng::ScaleTo(node, m_scale * kShrink, kSeconds).SetEase(eng::Ease::Linear);
}

void UIButtonLevelNode::PressUp() {
  // A release without a press must do nothing: m_height may still be 0 then, and the node would
  // slide to that height.
  if (!m_held) return;
  m_held = false;
  eng::Node& node = animatedImage->GetNode();
  eng::Tweens().KillTweensOf(*animatedImage);
  eng::Tweens().KillTweensOf(node);
  eng::ColorTo(*animatedImage, m_color, kSeconds).SetEase(eng::Ease::Linear);
  eng::LocalMoveYTo(node, m_height, kSeconds).SetEase(eng::Ease::Linear);
  eng::ScaleTo(node, m_scale, kSeconds).SetEase(eng::Ease::Linear);
}

std::string LevelNode::LevelText(int level) {
  // Sixteen bytes are enough for any 32-bit int: -2147483648 needs 12 with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, level < 100 ? "%02d" : "%d", level);
  return text;
}

void LevelNode::SetUp(int level, int rate, bool isUnlocked) {
  Level = level;
  Rate = rate;
  if (rateStar) {
    // A rate of 0 or less, such as the initial -1, hides the whole star group.
    rateStar->GetNode().SetActive(rate > 0);
    if (rate > 0) rateStar->SetUp(rate, UIRateType::Replace);
  }
  if (txtLevel) txtLevel->SetText(LevelText(level));
  if (Avatar) Avatar->SetTexture(isUnlocked ? sprtActive : sprtGray);
}

// Lifting the lock does not bring listeners back; after SetPlayable(false) a node needs
// SetOnSelect again before it can open a level.
void LevelNode::SetPlayable(bool playable) {
  if (imgLock) imgLock->SetActive(!playable);
  if (txtLevel) txtLevel->SetAlpha(playable ? 1.0f : 0.45f);
  if (!playable) RemoveListener();
}

// Adds to the listeners already there, so a node given to another level needs RemoveListener
// first, or one press would run both actions.
void LevelNode::SetOnSelect(std::function<void()> callback) {
  if (buttonLevel) buttonLevel->AddListener(std::move(callback));
}

void LevelNode::RemoveListener() {
  if (buttonLevel) buttonLevel->RemoveAllListeners();
}

LevelNode& BuildLevelNode(eng::Node& parent, const char* name, eng::Vec2 at) {
  eng::Node* root = ui::AddRect(parent, name, {0.5f, 0.0f}, at, {LevelNode::kSize, LevelNode::kSize});
  auto* node = root->AddComponent<LevelNode>();
  node->Avatar = root->AddComponent<eng::UiImage>();
  // Grey until SetUp picks the picture for the level.
  node->Avatar->SetTexture(LevelNode::kGraySprite);
  node->buttonLevel = root->AddComponent<eng::Button>();
  root->AddComponent<UIButtonLevelNode>();
  node->txtLevel = ui::AddLabel(*root, "Level", {0.5f, 0.5f}, {0.0f, 6.0f}, {96.0f, 60.0f}, 40.0f);
  node->txtLevel->SetShrinkToFit(true);

  // Three small stars in an arc over the node, shown for a finished level.
  eng::Node* stars = ui::AddRect(*root, "Stars", {0.5f, 1.0f}, {0.0f, 10.0f}, {150.0f, 50.0f});
  auto* rate = stars->AddComponent<UIRate>();
  rate->fillSprite = "ui/star/small/on";
  rate->emptySprite = "ui/star/small/off";
  const eng::Vec2 places[] = {{-44.0f, -6.0f}, {0.0f, 6.0f}, {44.0f, -6.0f}};
  for (int i = 0; i < 3; ++i) {
    eng::Node* star = ui::AddRect(*stars, "Star", {0.5f, 0.5f}, places[i],
                                  {i == 1 ? 50.0f : 42.0f, i == 1 ? 50.0f : 42.0f});
    auto* image = star->AddComponent<eng::UiImage>();
    image->SetTexture(rate->emptySprite);
    image->SetRaycastTarget(false);
    rate->fillAvatars.push_back(image);
  }
  stars->SetActive(false);
  node->rateStar = rate;

  node->imgLock = ui::AddRect(*root, "Lock", {0.5f, 0.5f}, {30.0f, -30.0f}, {54.0f, 54.0f});
  auto* lock = node->imgLock->AddComponent<eng::UiImage>();
  lock->SetTexture("ui/icon/lock");
  lock->SetRaycastTarget(false);
  node->imgLock->SetActive(false);
  return *node;
}
