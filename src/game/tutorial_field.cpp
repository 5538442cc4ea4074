#include "game/tutorial_field.hpp"

#include "engine/store/prefs.hpp"
#include "engine/tween/node_tweens.hpp"
#include "game/game_controller.hpp"
#include "game/tutorials.hpp"
#include "player/global.hpp"
#include "player/pref_keys.hpp"
#include "ui/popups/tutorial_popup.hpp"

namespace {
// The next page slides in once the last has slid out.
constexpr float kBetweenPages = 0.35f;
// The arrow stands above the ring where the hand's drag ends, pointing on.
constexpr float kArrowTipAboveRing = 230.0f;
}  // namespace

void TutorialField::Update(float /*deltaTime*/) {
  if (m_started || !popup) return;
  GameController* game = GameController::instance();
  if (!game || !game->StageReady()) return;
  m_started = true;
  m_level = Global::Level;
  if (TutorialFor(m_level).empty() || eng::Prefs::Instance().GetInt(PrefKey::TutorialSeen(m_level), 0) == 1) {
    m_finished = true;
    return;
  }
  ShowPage(0);
}

void TutorialField::ShowPage(int page) {
  const std::vector<TutorialPage>& pages = TutorialFor(m_level);
  m_page = page;
  const TutorialPage& shown = pages[static_cast<std::size_t>(page)];
  popup->ShowStep(shown.title, shown.text, [this, page, count = static_cast<int>(pages.size())] {
    m_page = -1;
    if (page + 1 >= count) {
      Finish();
      return;
    }
    eng::Delay(this, kBetweenPages).OnComplete([this, page] { ShowPage(page + 1); });
  });
  switch (shown.pointer) {
    case TutorialPage::Pointer::Drag:
      // The hand slides up from where the drag starts to the arrow's foot.
      popup->ShowArrow(shown.at + eng::Vec2{0.0f, shown.handRise + kArrowTipAboveRing}, 0.0f);
      popup->ShowHandIcon(shown.at + eng::Vec2{0.0f, shown.handRise}, 0.0f, shown.handRise);
      break;
    case TutorialPage::Pointer::Tap:
      popup->ShowHandIcon(shown.at, 0.0f, shown.handRise);
      break;
    case TutorialPage::Pointer::None:
      break;
  }
}

TutorialField* AddTutorialField(eng::Node& canvasRoot) {
  // High on the screen, clear of the cannon and the play area the hand points at.
  TutorialPopup* popup = ui::BuildTutorialPopup(canvasRoot, {620.0f, 300.0f}, 370.0f);
  popup->GetNode().SetActive(true);
  auto* field = canvasRoot.CreateChild("TutorialField")->AddComponent<TutorialField>();
  field->popup = popup;
  return field;
}

void TutorialField::Finish() {
  m_finished = true;
  eng::Prefs& prefs = eng::Prefs::Instance();
  prefs.SetInt(PrefKey::TutorialSeen(m_level), 1);
  prefs.Save();
}
