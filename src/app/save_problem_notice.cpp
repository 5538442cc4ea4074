/*
 * Builds a hidden band on its own canvas and shows it once when the preferences report a save
 * problem. Each update polls the problem text until it is non-empty, then counts the band's time
 * on screen and hides it again. The builder has to hand over the band, since updates do nothing
 * without one.
 */
#include "app/save_problem_notice.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"

namespace {
// Above every popup of the game.
constexpr int kSortOrder = 1000;
}  // namespace

std::string SaveProblemNotice::Text(const std::string& problem) {
  return "Your progress cannot be saved:\n" + problem;
}

void SaveProblemNotice::Update(float deltaTime) {
  if (!band) return;
  if (!m_shown) {
    const std::string& problem = eng::Prefs::Instance().SaveProblem();
    if (problem.empty()) return;
    m_shown = true;
    if (label) label->SetText(Text(problem));
    band->SetActive(true);
    // The update that shows the band adds nothing to its time, so with steps of 0.5 the sixteenth
    // one after it reaches 8 seconds.
    return;
  }
  if (!band->ActiveSelf()) return;
  m_shownFor += deltaTime;
  if (m_shownFor >= kShowSeconds) band->SetActive(false);
}

SaveProblemNotice& AddSaveProblemNotice(eng::Engine& engine) {
  eng::Node* root = engine.CreateNode("Save Problem Notice");
  auto* canvas = root->AddComponent<eng::UiCanvas>();
  canvas->SetSortOrder(kSortOrder);
  auto* notice = root->AddComponent<SaveProblemNotice>();

  eng::Node* band = root->CreateChild("Band");
  auto* rect = band->AddComponent<eng::RectTransform>();
  rect->SetAnchor({0.5f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({720.0f, 110.0f});
  rect->SetAnchoredPosition({0.0f, -20.0f});
  auto* image = band->AddComponent<eng::UiImage>();
  image->SetColor(eng::Color::RGBA8(150, 30, 40, 235));
  image->SetRaycastTarget(false);

  eng::Node* text = band->CreateChild("Text");
  auto* textRect = text->AddComponent<eng::RectTransform>();
  textRect->Stretch();
  auto* label = text->AddComponent<eng::Label>();
  label->SetFontSize(28.0f);
  label->SetRaycastTarget(false);
  label->SetShadow(eng::Color::Black().WithAlpha(0.6f), {2.0f, -2.0f});

  // The component sits on the root, so hiding the band leaves its own node active to watch for a
  // problem.
  band->SetActive(false);
  notice->band = band;
  notice->label = label;
  engine.DontDestroyOnLoad(*root);
  return *notice;
}
