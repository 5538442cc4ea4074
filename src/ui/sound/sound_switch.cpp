/*
 * Turns a node into a picture button tied to one of the controller's two switches. State flows
 * both ways: a press reaches the controller through the toggle's listener, and
 * ShowSoundSwitchState copies the controller's value back. The controller owns the setting, and
 * the toggle displays it.
 */
#include "ui/sound/sound_switch.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/sound/sound_controller.hpp"

namespace {
// The icon takes this much of the button, leaving the button's rim around it.
constexpr float kIconShare = 0.62f;
}  // namespace

eng::Toggle& AddSoundSwitch(eng::Node& slot, SoundSwitch which) {
  auto* rect = slot.GetComponent<eng::RectTransform>();
  if (rect == nullptr) rect = slot.AddComponent<eng::RectTransform>();
  slot.AddComponent<eng::UiImage>()->SetTexture(SoundSwitchArt::kButton);

  eng::Node* iconNode = slot.CreateChild("Icon");
  auto* iconRect = iconNode->AddComponent<eng::RectTransform>();
  // A button 110 units wide gets an icon of 68.2 units.
  iconRect->SetSizeDelta(rect->SizeDelta() * kIconShare);
  auto* icon = iconNode->AddComponent<eng::UiImage>();
  icon->SetRaycastTarget(false);

  auto* toggle = slot.AddComponent<eng::Toggle>();
  toggle->SetPicture(icon, SoundSwitchArt::OnIcon(which), SoundSwitchArt::OffIcon(which));
  ShowSoundSwitchState(*toggle, which);
  toggle->AddListener([which](bool isOn) {
    SoundController& sound = SoundController::Instance();
    if (which == SoundSwitch::Sound) {
      sound.ToggleSound(isOn, true);
    } else {
      sound.ToggleMusic(isOn, true);
    }
  });
  return *toggle;
}

void ShowSoundSwitchState(eng::Toggle& toggle, SoundSwitch which) {
  const SoundController& sound = SoundController::Instance();
  // Notifying here would run the listener, so each refresh would save the store and play the
  // confirmation clip.
  toggle.SetIsOnWithoutNotify(which == SoundSwitch::Sound ? sound.IsSoundOn() : sound.IsMusicOn());
}
