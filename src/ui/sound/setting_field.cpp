/*
 * Builds the settings panel's nodes and adds switches, sounds and a way home to the opening and
 * closing that ToggleField supplies. BuildSettingField lays out a gear and a hidden column of
 * widgets, registers each widget with the field and hands it the two toggles. A press on the gear
 * runs through ToggleField into Show, which copies the sound controller's state onto the toggles
 * before the widgets spring out.
 */
#include "ui/sound/setting_field.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/sound_switch.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {

eng::Node* AddSquare(eng::Node& parent, const char* name, float size, eng::Vec2 at) {
  eng::Node* node = parent.CreateChild(name);
  auto* rect = node->AddComponent<eng::RectTransform>();
  rect->SetSizeDelta({size, size});
  rect->SetAnchoredPosition(at);
  return node;
}

// A round button with a white icon on it.
void Dress(eng::Node& node, const char* icon, float size) {
  node.AddComponent<eng::UiImage>()->SetTexture(SoundSwitchArt::kButton);
  auto* picture = AddSquare(node, "Icon", size * 0.62f, {})->AddComponent<eng::UiImage>();
  picture->SetTexture(icon);
  picture->SetRaycastTarget(false);
}

}  // namespace

void SettingField::SetSwitches(eng::Toggle* sound, eng::Toggle* music) {
  m_sound = eng::Handle<eng::Toggle>(sound);
  m_music = eng::Handle<eng::Toggle>(music);
  ShowSwitchStates();
}

void SettingField::Start() {
  ToggleField::Start();
  ShowSwitchStates();
}

void SettingField::Show() {
  // ToggleField::Show makes the same test but returns without a word to its caller, so without
  // this one the clip would play while the panel is still closing.
  if (IsTweening()) return;
  ShowSwitchStates();
  ToggleField::Show();
  SoundController::Instance().PlaySingle(UISfxController::SfxSettingOn);
}

void SettingField::ShowSwitchStates() {
  if (eng::Toggle* sound = m_sound.Get()) ShowSoundSwitchState(*sound, SoundSwitch::Sound);
  if (eng::Toggle* music = m_music.Get()) ShowSoundSwitchState(*music, SoundSwitch::Music);
}

void SettingField::OnHomeButton() {
  SoundController::Instance().PlaySingle(UISfxController::SfxHomeButton);
  // A callback set in onHome takes over completely: the scene is not loaded here as well.
  if (onHome) {
    onHome();
  } else {
    eng::Engine::Current().LoadScene(kHomeScene);
  }
}

SettingField& BuildSettingField(eng::Node& parent, eng::Vec2 anchor, eng::Vec2 at, bool homeButton) {
  constexpr float kSize = SettingField::kButtonSize;
  eng::Node* root = parent.CreateChild("SettingField");
  auto* rootRect = root->AddComponent<eng::RectTransform>();
  rootRect->SetAnchor(anchor);
  rootRect->SetSizeDelta({kSize, kSize});
  rootRect->SetAnchoredPosition(at);

  // The content comes first, so the widgets slide out from behind the gear.
  eng::Node* content = AddSquare(*root, "Content", kSize, {});
  eng::Node* gear = AddSquare(*root, "Gear", kSize, {});
  Dress(*gear, "ui/icon/settings", kSize);
  auto* field = gear->AddComponent<SettingField>();
  field->SetContent(content);

  float height = 0.0f;
  // Each call climbs one step before placing its widget, giving heights of 125, 250 and 375. The
  // call order also sets the stagger of the animation, since AddWidget appends.
  const auto widget = [&](const char* name) {
    height += SettingField::kRise;
    eng::Node* node = AddSquare(*content, name, kSize, {0.0f, height});
    field->AddWidget(*node->AddComponent<eng::FadeGroup>());
    return node;
  };
  eng::Toggle& sound = AddSoundSwitch(*widget("Sound"), SoundSwitch::Sound);
  eng::Toggle& music = AddSoundSwitch(*widget("Music"), SoundSwitch::Music);
  field->SetSwitches(&sound, &music);
  if (homeButton && eng::Engine::Current().HasScene(SettingField::kHomeScene)) {
    eng::Node* home = widget("Home");
    Dress(*home, "ui/icon/home", kSize);
    // The field sits on the gear, not on this button, so the listener keeps a handle and checks it
    // at each press.
    home->AddComponent<eng::Button>()->AddListener([handle = eng::Handle<SettingField>(field)] {
      if (SettingField* f = handle.Get()) f->OnHomeButton();
    });
  }
  // IsOpen and Toggle read this flag, so the first press on the gear opens the panel.
  content->SetActive(false);
  return *field;
}
