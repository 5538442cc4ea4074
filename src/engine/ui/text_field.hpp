#pragma once
// A one-line text input: a click gives it the focus, then typed text (the platform's text input,
// turned on while it has the focus) goes into it, Backspace removes the last character and Return ends
// the editing, as does a press elsewhere. Every change of the text, typed or set, tells the
// value-changed listeners; the end of an edit tells the end-edit ones. What the text means (a level
// number, a row count) is for the listeners to parse. Shows its text, with a blinking caret while
// focused, on a label, and a placeholder label while empty.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/input_system.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace eng {

class Label;

class TextField : public PointerHandler, public TextReceiver {
 public:
  TextField() : PointerHandler(kPointerClick) {}

  const std::string& Text() const { return m_text; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // Most characters (code points) the text may hold; 0 is no limit.
  void SetCharacterLimit(int limit) { m_limit = limit; }
  void SetLabels(Label* text, Label* placeholder);
  void AddValueChangedListener(std::function<void(const std::string&)> listener) {
    m_valueChanged.push_back(std::move(listener));
  }
  void AddEndEditListener(std::function<void(const std::string&)> listener) {
    m_endEdit.push_back(std::move(listener));
  }
  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool interactable) { m_interactable = interactable; }
  bool IsFocused() const { return m_focused; }

  void OnPointerClick(const PointerEvent& event) override;
  void OnTextInput(std::string_view text) override;
  void OnBackspace() override;
  void OnSubmit() override;
  void OnFocusChanged(bool focused) override;

 protected:
  void Update(float deltaTime) override;
  void OnDisable() override;

 private:
  void Changed();
  void ShowText();

  std::string m_text;
  int m_limit = 0;
  bool m_interactable = true;
  bool m_focused = false;
  Handle<Label> m_label;
  Handle<Label> m_placeholder;
  std::vector<std::function<void(const std::string&)>> m_valueChanged;
  std::vector<std::function<void(const std::string&)>> m_endEdit;
};

}  // namespace eng
