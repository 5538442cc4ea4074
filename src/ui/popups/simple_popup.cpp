/*
 * Runs a popup through its phases: ShowUp starts the slide-in, whose completion calls Shown, and
 * Hide starts the slide-out, whose completion calls Hidden. Without a panel there is no slide, and
 * the end step runs directly. Button presses are judged by the phase, while the back key waits for
 * IsActive, which is set only once the slide-in has ended. A static count of open popups is shared
 * by all instances and follows the phase changes. Awake must run after the fields are filled, as
 * it wires the buttons and records the panel's resting place.
 */
#include "ui/popups/simple_popup.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {
void SetShown(eng::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
template <class T>
void SetShown(T* component, bool shown) {
  if (component) component->GetNode().SetActive(shown);
}
}  // namespace

void SimplePopup::Run(const Callbacks& callbacks) {
  // A callback may replace the list (or close the scene): run a copy.
  const Callbacks copy = callbacks;
  for (const auto& callback : copy)
    if (callback) callback();
}

// Yes and no first call their virtual method, which in this class starts hiding, and then run the
// callbacks. OK has no such method: it closes the popup only through the Hide that ShowUp adds to
// its list.
void SimplePopup::Awake() {
  // A popup on its way out has been answered: a second quick tap must not answer again.
  if (btnYes)
    btnYes->AddListener([this] {
      if (!Answerable()) return;
      OnYesButton();
      Run(m_yes);
    });
  if (btnNo)
    btnNo->AddListener([this] {
      if (!Answerable()) return;
      OnNoButton();
      Run(m_no);
    });
  if (btnOK)
    btnOK->AddListener([this] {
      if (Answerable()) Run(m_ok);
    });
  if (content) {
    // A panel resting at y = 50 slides in from 450 and leaves to the same height.
    contentStartY = content->GetNode().LocalPosition().y;
    yPos = contentStartY + kSlideDistance;
  }
}

// The count is static and outlives the popup, so one destroyed while open must give its place
// back.
void SimplePopup::OnDestroy() {
  if (m_phase != Phase::Hidden) --s_open;
  m_phase = Phase::Hidden;
}

void SimplePopup::SetPhase(Phase phase) {
  // Only crossing the Hidden boundary changes the count: Hidden to Showing adds one, Showing to
  // Shown adds nothing, Hiding to Hidden takes one away. Calling ShowUp on an open popup therefore
  // does not count it twice.
  if ((m_phase == Phase::Hidden) != (phase == Phase::Hidden)) s_open += phase == Phase::Hidden ? -1 : 1;
  m_phase = phase;
}

void SimplePopup::SetCatchesTouches(bool catches) {
  if (!content) return;
  content->SetBlocksRaycasts(catches);
  content->SetInteractable(catches);
}

void SimplePopup::ShowUp(const std::string& text, bool isYesNo, bool isStatus, bool isError) {
  SetCatchesTouches(true);
  if (txtContent && !text.empty()) txtContent->SetText(text);
  if (btnOK) {
    SetShown(btnOK, isStatus);
    // The flag keeps repeated ShowUp calls from adding Hide again. Callbacks already in the list
    // run before it.
    if (!m_okHides) {
      m_okHides = true;
      m_ok.push_back([this] { Hide(); });
    }
  }
  SetShown(btnYes, isYesNo);
  SetShown(btnNo, isYesNo);
  SetShown(errorMark, isError);

  SetPhase(Phase::Showing);
  IsActive = false;
  if (cover) {
    eng::Tweens().KillTweensOf(*cover);
    SetShown(cover, true);
    eng::FadeTo(*cover, kCoverAlpha, 0.2f).SetUnscaled(unscaledTime);
  }
  if (content) {
    eng::Node& panel = content->GetNode();
    // Fades target the group and the slide targets its node, so both need clearing before new
    // tweens start, for instance when the popup is shown again while hiding.
    eng::Tweens().KillTweensOf(*content);
    eng::Tweens().KillTweensOf(panel);
    panel.SetLocalPosition({0.0f, yPos});
    panel.SetActive(true);
    content->SetAlpha(0.0f);
    eng::FadeTo(*content, 1.0f, 0.15f).SetUnscaled(unscaledTime);
    eng::LocalMoveYTo(panel, contentStartY, 0.3f)
        .SetEase(eng::Ease::OutBack)
        .SetUnscaled(unscaledTime)
        .OnComplete([this] { Shown(); });
  } else {
    Shown();
  }
  SoundController::Instance().PlaySingle(UISfxController::SfxPopUpShow);
}

void SimplePopup::Shown() {
  SetPhase(Phase::Shown);
  IsActive = true;
  if (m_onShown) m_onShown();
  // Only the top popup answers the back key: take it from the parent until this one has gone.
  if (IsClosedOnEsc && ParentPopup && !m_holdsParentEsc) {
    parentCloseOnEsc = ParentPopup->IsClosedOnEsc;
    ParentPopup->IsClosedOnEsc = false;
    m_holdsParentEsc = true;
  }
}

void SimplePopup::Hide() {
  // A popup that is gone or going plays no second hide.
  if (m_phase == Phase::Hidden || m_phase == Phase::Hiding) return;
  SetPhase(Phase::Hiding);
  IsActive = false;
  if (cover) {
    eng::Tweens().KillTweensOf(*cover);
    eng::FadeTo(*cover, 0.0f, 0.1f).SetUnscaled(unscaledTime);
  }
  // Taken out and cleared before the call, so it runs once and may itself set an action for the
  // next hide without losing it.
  auto hidden = std::move(m_onHidden);
  m_onHidden = nullptr;
  if (hidden) hidden();
  if (content) {
    eng::Node& panel = content->GetNode();
    eng::Tweens().KillTweensOf(*content);
    eng::Tweens().KillTweensOf(panel);
    eng::FadeTo(*content, 0.0f, 0.1f).SetDelay(0.2f).SetUnscaled(unscaledTime);
    eng::LocalMoveYTo(panel, yPos, 0.2f)
        .SetEase(eng::Ease::InBack)
        .SetUnscaled(unscaledTime)
        .OnComplete([this] { Hidden(); });
  } else {
    Hidden();
  }
  SoundController::Instance().PlaySingle(UISfxController::SfxPopUpHide);
}

void SimplePopup::Hidden() {
  SetPhase(Phase::Hidden);
  IsActive = false;
  SetShown(cover, false);
  SetCatchesTouches(false);
  if (content) content->GetNode().SetActive(false);
  // Restores the saved value rather than true, so a parent that ignored the back key still does.
  if (m_holdsParentEsc && ParentPopup) ParentPopup->IsClosedOnEsc = parentCloseOnEsc;
  m_holdsParentEsc = false;
}

// Closing runs neither the yes nor the no callbacks; callers learn of it through the hidden
// action.
void SimplePopup::OnCloseButton() {
  Hide();
  SoundController::Instance().PlaySingle(UISfxController::SfxPopupClose);
}

void SimplePopup::OnNoButton() {
  Hide();
  SoundController::Instance().PlaySingle(UISfxController::SfxPopupNo);
}

void SimplePopup::OnYesButton() {
  Hide();
  SoundController::Instance().PlaySingle(UISfxController::SfxPopupYes);
}

// IsActive is false during both slides, so a back press then does nothing here.
void SimplePopup::Update(float /*deltaTime*/) {
  if (!IsActive || !IsClosedOnEsc) return;
  auto* input = eng::Engine::Current().FindService<eng::InputSystem>();
  if (input && input->BackPressed()) OnCloseButton();
}

// Replaces the whole list, including callbacks added earlier. An empty function may be passed,
// since Run skips it.
void SimplePopup::SetOnButtonYes(std::function<void()> callback) { m_yes = {std::move(callback)}; }
void SimplePopup::SetOnButtonNo(std::function<void()> callback) { m_no = {std::move(callback)}; }
void SimplePopup::SetOnButtonOK(std::function<void()> callback) {
  m_ok = {std::move(callback)};
  // Replacing the list also drops the Hide that ShowUp put there; clearing the flag makes the next
  // ShowUp add it again.
  m_okHides = false;
}
void SimplePopup::AddOnButtonYes(std::function<void()> callback) { m_yes.push_back(std::move(callback)); }
void SimplePopup::AddOnButtonNo(std::function<void()> callback) { m_no.push_back(std::move(callback)); }
void SimplePopup::AddOnButtonOK(std::function<void()> callback) { m_ok.push_back(std::move(callback)); }
