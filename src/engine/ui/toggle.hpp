#pragma once
// A two-state switch (sound on / off): a click flips it and tells the listeners the new state;
// setting the state from code without notifying only changes the picture. The picture is an image
// that shows one texture when on and another when off.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/pointer_handler.hpp"

namespace eng {

class UiImage;

class Toggle : public PointerHandler {
 public:
  Toggle() : PointerHandler(kPointerClick) {}

  bool IsOn() const { return m_on; }
  // Changes the state and, when it changed, tells the listeners.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void AddListener(std::function<void(bool)> listener) { m_listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { m_listeners.clear(); }

  void SetPicture(UiImage* image, std::string onTexture, std::string offTexture);
  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool interactable) { m_interactable = interactable; }

  void OnPointerClick(const PointerEvent& event) override;

 private:
  void ShowState();

  bool m_on = true;
  bool m_interactable = true;
  std::vector<std::function<void(bool)>> m_listeners;
  Handle<UiImage> m_image;
  std::string m_onTexture;
  std::string m_offTexture;
};

}  // namespace eng
