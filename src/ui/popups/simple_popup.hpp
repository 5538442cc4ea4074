#pragma once
// The base of every dialog: a panel that slides in from 400 units above its resting place over a
// dimming cover, with optional yes / no / OK buttons and an error mark, closable with the back key.
// A popup opened over another (its parent) takes the back key from the parent while it is shown, so
// one press closes only the top popup; the parent gets it back when the child has gone.
//
// The scene builds the nodes (ui/popups/popup_parts.hpp has the standard look) and fills the
// fields; every element but the panel may be missing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace eng {
class Button;
class FadeGroup;
class Label;
class Node;
class UiImage;
}  // namespace eng

class SimplePopup : public eng::Component {
 public:
  static constexpr float kSlideDistance = 400.0f;
  static constexpr float kCoverAlpha = 0.75f;

  enum class Phase { Hidden, Showing, Shown, Hiding };

  // --- scene values
  eng::FadeGroup* content = nullptr;  // the panel
  eng::UiImage* cover = nullptr;
  eng::Label* txtContent = nullptr;
  eng::Node* gridBtn = nullptr;
  eng::Button* btnYes = nullptr;
  eng::Button* btnNo = nullptr;
  eng::Button* btnOK = nullptr;
  eng::Node* errorMark = nullptr;
  bool IsClosedOnEsc = false;
  SimplePopup* ParentPopup = nullptr;
  // Animates on unscaled time, so it still moves while the game is paused.
  bool unscaledTime = false;

  // Where the panel rests and where it slides from (panel-local y), read when the popup wakes.
  float contentStartY = 0.0f;
  float yPos = 0.0f;
  // Shown and not yet hiding: the back key and the buttons act.
  bool IsActive = false;
  Phase State() const { return m_phase; }
  // Visible in any way (sliding in, shown or sliding out).
  bool IsOpen() const { return m_phase != Phase::Hidden; }
  // How many popups of the running scene are open now.
  static int OpenCount() { return s_open; }

  // Shows the popup; `text` replaces the body text unless empty. The OK button shows for a status
  // message and hides the popup when pressed; yes and no show for a question.
  virtual void ShowUp(const std::string& text = {}, bool isYesNo = false, bool isStatus = false,
                      bool isError = false);
  virtual void Hide();
  virtual void OnCloseButton();
  virtual void OnNoButton();
  virtual void OnYesButton();

  // The shown action stays set; the hidden one runs once, when hiding starts.
  void SetOnShown(std::function<void()> action) { m_onShown = std::move(action); }
  void SetOnHidden(std::function<void()> action) { m_onHidden = std::move(action); }
  // The popup's own buttons answer through OnYesButton / OnNoButton first, then these callbacks.
  void SetOnButtonYes(std::function<void()> callback);
  void SetOnButtonNo(std::function<void()> callback);
  void SetOnButtonOK(std::function<void()> callback);
  void AddOnButtonYes(std::function<void()> callback);
  void AddOnButtonNo(std::function<void()> callback);
  void AddOnButtonOK(std::function<void()> callback);

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  bool Answerable() const { return m_phase == Phase::Showing || m_phase == Phase::Shown; }
  void SetPhase(Phase phase);
  void Shown();
  void Hidden();
  void SetCatchesTouches(bool catches);

  Phase m_phase = Phase::Hidden;
  std::function<void()> m_onShown;
  std::function<void()> m_onHidden;
  using Callbacks = std::vector<std::function<void()>>;
  static void Run(const Callbacks& callbacks);
  Callbacks m_yes, m_no, m_ok;
  bool m_okHides = false;
  // The parent's back-key flag, held while this popup has taken it.
  bool parentCloseOnEsc = false;
  bool m_holdsParentEsc = false;
  static inline int s_open = 0;
};
