/*
 * Edits a UTF-8 string by whole code points and mirrors it on a label. Clicks, submitting and
 * disabling only ask the input system to move the focus; m_focused itself changes in
 * OnFocusChanged, which also tells the end-edit listeners. Edits refresh the label before the
 * value-changed listeners run, so these find the field up to date.
 */
#include "engine/ui/text_field.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/label.hpp"

namespace eng {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx; counting the others counts
// characters.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

}  // namespace

void TextField::SetText(std::string text) {
  if (text == m_text) return;
  SetTextWithoutNotify(std::move(text));
  Changed();
}

void TextField::SetTextWithoutNotify(std::string text) {
  m_text = std::move(text);
  ShowText();
}

void TextField::SetLabels(Label* text, Label* placeholder) {
  m_label = Handle<Label>(text);
  m_placeholder = Handle<Label>(placeholder);
  ShowText();
}

void TextField::OnPointerClick(const PointerEvent& /*event*/) {
  if (m_interactable && FadeGroup::AllowsInteraction(GetNode()) && Engine::HasCurrent())
    Engine::Current().Service<InputSystem>().Focus(this);
}

void TextField::OnTextInput(std::string_view text) {
  std::string added;
  const std::size_t have = CodePoints(m_text);
  const std::size_t limit = static_cast<std::size_t>(m_limit);
  // Without a limit the byte count serves as room, as there are never more code points than bytes.
  // A text already over the limit leaves no room rather than wrapping below zero.
  std::size_t room = m_limit <= 0 ? text.size() : (have >= limit ? 0 : limit - have);
  for (std::size_t i = 0; i < text.size();) {
    // Whole code points only; line breaks do not belong in a one-line field.
    std::size_t end = i + 1;
    while (end < text.size() && IsContinuationByte(text[end])) ++end;
    if (room == 0) break;
    if (text[i] != '\n' && text[i] != '\r') {
      added.append(text.substr(i, end - i));
      --room;
    }
    i = end;
  }
  if (added.empty()) return;
  m_text += added;
  ShowText();
  Changed();
}

void TextField::OnBackspace() {
  if (m_text.empty()) return;
  std::size_t end = m_text.size() - 1;
  while (end > 0 && IsContinuationByte(m_text[end])) --end;
  // Cuts from the character's first byte to the end: one plain letter followed by a three-byte
  // character shrinks from 4 bytes to 1.
  m_text.erase(end);
  ShowText();
  Changed();
}

void TextField::OnSubmit() {
  if (Engine::HasCurrent()) Engine::Current().Service<InputSystem>().Focus(nullptr);
}

void TextField::OnFocusChanged(bool focused) {
  m_focused = focused;
  ShowText();
  if (!focused) {
    const auto listeners = m_endEdit;
    for (const auto& listener : listeners) listener(m_text);
  }
}

void TextField::Changed() {
  const auto listeners = m_valueChanged;
  for (const auto& listener : listeners) listener(m_text);
}

void TextField::Update(float /*deltaTime*/) {
  if (m_focused) ShowText();  // the caret blinks
}

void TextField::OnDisable() {
  if (m_focused && Engine::HasCurrent()) Engine::Current().Service<InputSystem>().Focus(nullptr);
}

void TextField::ShowText() {
  bool caret = false;
  if (m_focused && Engine::HasCurrent())
    caret = std::fmod(Engine::Current().Time().unscaledTime, 1.0) < 0.5;  // on half of every second
  // The caret is added to the label's copy only, so listeners and Text() do not see it.
  if (Label* label = m_label.Get()) label->SetText(caret ? m_text + "|" : m_text);
  if (Label* placeholder = m_placeholder.Get())
    placeholder->GetNode().SetActive(m_text.empty() && !m_focused);
}

}  // namespace eng
