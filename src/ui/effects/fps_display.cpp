#include "ui/effects/fps_display.hpp"

#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/render/frame_times.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace {
// Above the scene switcher's cover (1000) and the adverts (900): it measures whatever is shown.
constexpr int kSortOrder = 2000;
constexpr eng::Color kDarkBlue{0.0f, 0.0f, 0.5f, 1.0f};
}  // namespace

std::string FPSDisplay::Text(float seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", seconds * 1000.0f,
                seconds > 0.0f ? 1.0f / seconds : 0.0f);
  return text;
}

bool FPSDisplay::Shown() const { return label && label->GetNode().ActiveSelf(); }

void FPSDisplay::SetShown(bool shown) {
  if (label) label->GetNode().SetActive(shown);
}

void FPSDisplay::Update(float /*deltaTime*/) {
  eng::Engine* engine = eng::Engine::Of(this);
  if (!engine) return;
  if (engine->Service<eng::InputSystem>().FunctionKeyPressed(kToggleKey)) SetShown(!Shown());
  // The time between frames shown; a run that shows none (headless) steps at the fixed rate.
  const auto& times = engine->Service<eng::FrameTimes>();
  float frame = eng::Clock::kStep;
  if (times.ShownCount() >= 2) {
    if (times.ShownCount() == m_framesSeen) return;
    frame = static_cast<float>(times.LastInterval());
  }
  m_framesSeen = times.ShownCount();
  deltaTime += (frame - deltaTime) * kSmoothing;
  if (Shown()) label->SetText(Text(deltaTime));
}

FPSDisplay& AddFpsDisplay(eng::Engine& engine) {
  eng::Node* root = engine.CreateNode("FPSDisplay");
  engine.DontDestroyOnLoad(*root);
  auto* canvas = root->AddComponent<eng::UiCanvas>();
  canvas->SetSortOrder(kSortOrder);
  auto* display = root->AddComponent<FPSDisplay>();
  eng::Node* text = root->CreateChild("Text");
  auto* rect = text->AddComponent<eng::RectTransform>();
  // As wide as the screen and a fiftieth of its height, at the top left.
  const float height = eng::Screen::kReferenceSize.y / 50.0f;
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.0f, 1.0f});
  rect->SetSizeDelta({0.0f, height});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  display->label = text->AddComponent<eng::Label>();
  display->label->SetFontSize(height);
  display->label->SetColor(kDarkBlue);
  display->label->SetAlignment(eng::HorizontalAlign::Left, eng::VerticalAlign::Top);
  display->label->SetRaycastTarget(false);
  text->SetActive(false);
  return *display;
}
