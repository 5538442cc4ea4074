/*
 * Slides a row of power-ball buttons out of one point and back, with a small delay from widget to
 * widget. Fold records the laid-out positions once, Show tweens the widgets to them, and Hide
 * returns them to zero and switches the row off when the last move ends. Only Hide sets
 * m_isTweening, so an opening row may be reversed but a closing one has to finish.
 */
#include "game/power_bar_monkey.hpp"

#include "engine/core/node.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

void PowerBarMonkey::Start() { Fold(); }

// Runs once, from Start or from a Show that comes first. A second pass would record the folded
// zeros as the layout.
void PowerBarMonkey::Fold() {
  if (m_folded) return;
  m_folded = true;
  for (eng::FadeGroup* widget : widgets) {
    m_widgetX.push_back(widget->GetNode().LocalPosition().x);
    widget->GetNode().SetLocalPosition({0.0f, 0.0f});
    widget->SetAlpha(0.0f);
  }
  if (content) content->SetActive(false);
}

bool PowerBarMonkey::IsOpen() const { return content && content->ActiveSelf() && !m_isTweening; }

void PowerBarMonkey::Toggle() {
  if (IsOpen())
    Hide();
  else
    Show();
}

void PowerBarMonkey::Show() {
  Fold();
  if (m_isTweening || !content) return;
  content->SetActive(true);
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    eng::FadeGroup& widget = *widgets[i];
    const float delay = kStagger * static_cast<float>(i);
    // Stops a fade or move still running from before, which would pull against the new one.
    eng::KillTweens(widget);
    eng::KillTweens(widget.GetNode());
    eng::FadeTo(widget, 1.0f, kShowFadeSeconds).SetDelay(delay);
    eng::LocalMoveXTo(widget.GetNode(), m_widgetX[i], kMoveSeconds)
        .SetEase(eng::Ease::OutBack)
        .SetDelay(delay);
  }
  SoundController::Instance().PlaySingle(UISfxController::SfxSettingOn);
}

void PowerBarMonkey::Hide() {
  if (m_isTweening || !content || !content->ActiveSelf()) return;
  m_isTweening = true;
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    eng::FadeGroup& widget = *widgets[i];
    const float index = static_cast<float>(i);
    eng::KillTweens(widget);
    eng::KillTweens(widget.GetNode());
    eng::FadeTo(widget, 0.0f, kHideFadeSeconds).SetDelay(kHideFadeStagger * index);
    eng::TweenHandle move = eng::LocalMoveXTo(widget.GetNode(), 0.0f, kMoveSeconds)
                                .SetEase(eng::Ease::InBack)
                                .SetDelay(kStagger * index);
    // The last widget has the longest delay, so its move ends last: with five, at 0.04 + 0.2 =
    // 0.24 seconds.
    if (i + 1 == widgets.size())
      move.OnComplete([this] {
        m_isTweening = false;
        if (content) content->SetActive(false);
      });
  }
  // With no widgets no tween would ever report completion, so the state is closed here.
  if (widgets.empty()) {
    m_isTweening = false;
    content->SetActive(false);
  }
}
