#include "ui/flow/ui_controller.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/sound/sound_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {
constexpr const char* kNodeName = "UIController";
// Above every scene's canvases and the save-problem band.
constexpr int kCoverSortOrder = 1000;

eng::Node* AddFrameChild(eng::Node& parent, const char* name, eng::Vec2 size, const char* texture,
                         eng::Color color) {
  eng::Node* node = parent.CreateChild(name);
  auto* rect = node->AddComponent<eng::RectTransform>();
  rect->SetSizeDelta(size);
  auto* image = node->AddComponent<eng::UiImage>();
  image->SetTexture(texture);
  image->SetColor(color);
  return node;
}
}  // namespace

float UIController::CoverScale(int screenWidth, int screenHeight) {
  float scale = static_cast<float>(screenWidth) / kCoverFrame.x;
  if (scale * kCoverFrame.y < static_cast<float>(screenHeight))
    scale = static_cast<float>(screenHeight) / kCoverFrame.y;
  return scale;
}

UIController* UIController::Find() {
  if (!eng::Engine::HasCurrent()) return nullptr;
  eng::Node* node = eng::Engine::Current().PersistentContainer().Find(kNodeName);
  return node ? node->GetComponent<UIController>() : nullptr;
}

UIController& UIController::Instance() {
  if (UIController* found = Find()) return *found;
  eng::Engine& engine = eng::Engine::Current();
  eng::Node* node = engine.CreateNode(kNodeName);
  engine.DontDestroyOnLoad(*node);
  return *node->AddComponent<UIController>();
}

void UIController::Awake() {
  // Whatever loads the next scene (this switcher, or a start-up step loading one directly) ends
  // the wait; a scene loaded by someone else while the cover closes takes the place of ours.
  eng::Engine::Current().OnSceneLoaded([handle = eng::Handle<UIController>(this)](const std::string&) {
    if (UIController* self = handle.Get()) self->Loaded();
  });
  // The cover canvas is the controller's first child: a dark frame with the game's bubbles,
  // grown to cover the whole screen, faded in and out as a whole.
  m_canvasObj = GetNode().CreateChild("Cover");
  auto* canvas = m_canvasObj->AddComponent<eng::UiCanvas>();
  canvas->SetFit(eng::CanvasFit::Screen);
  canvas->SetSortOrder(kCoverSortOrder);
  m_fade = m_canvasObj->AddComponent<eng::FadeGroup>();
  m_frame = AddFrameChild(*m_canvasObj, "Frame", kCoverFrame, "", eng::Color::RGBA8(26, 18, 64));
  const char* bubbles[] = {"bubble/Red", "bubble/Yellow", "bubble/Blue"};
  for (int i = 0; i < 3; ++i) {
    eng::Node* bubble = AddFrameChild(*m_frame, bubbles[i], {96.0f, 96.0f}, bubbles[i], eng::Color::White());
    bubble->GetComponent<eng::RectTransform>()->SetAnchoredPosition({(i - 1) * 110.0f, 0.0f});
  }
  m_canvasObj->SetActive(false);
}

void UIController::FitCover() {
  auto& screen = eng::Engine::Current().Service<eng::Screen>();
  if (screen.PixelWidth() == m_fittedWidth && screen.PixelHeight() == m_fittedHeight) return;
  m_fittedWidth = screen.PixelWidth();
  m_fittedHeight = screen.PixelHeight();
  m_canvasObj->GetComponent<eng::UiCanvas>()->Layout(screen);
  // The canvas is in reference units; the frame grows by the cover scale in pixels.
  const float scale = CoverScale(m_fittedWidth, m_fittedHeight) / std::max(screen.Scale(), 1e-6f);
  m_frame->SetLocalScale({scale, scale});
}

bool UIController::SwitchScene(const std::string& sceneName) {
  if (m_isLoading) return false;
  if (!eng::Engine::Current().HasScene(sceneName)) {
    eng::Log::Error("no scene named " + sceneName);
    return false;
  }
  ShowSwitchingAnimation(sceneName);
  return true;
}

void UIController::ShowSwitchingAnimation(const std::string& sceneName) {
  m_pending = sceneName;
  m_isLoading = true;
  m_stage = Stage::Closing;
  m_fittedWidth = m_fittedHeight = 0;
  m_canvasObj->SetActive(true);
  FitCover();
  m_fade->SetAlpha(0.0f);
  SoundController::Instance().PlaySingle(UISfxController::SfxScreenSwitchingIn);
}

void UIController::LoadNow() {
  m_stage = Stage::Loading;
  eng::Engine::Current().LoadScene(m_pending);
}

void UIController::Loaded() {
  if (m_stage != Stage::Closing && m_stage != Stage::Loading) return;
  m_stage = Stage::Opening;
  m_isLoading = false;
  SoundController::Instance().PlaySingle(UISfxController::SfxScreenSwitchingOut);
}

// The cover moves on the engine's clock in the controller's own update, so no scene's unloading
// can cut its animation short.
void UIController::Update(float deltaTime) {
  const float step = deltaTime / kCoverSeconds;
  switch (m_stage) {
    case Stage::Idle:
      return;
    case Stage::Closing:
      FitCover();
      m_fade->SetAlpha(m_fade->Alpha() + step);
      if (m_fade->Alpha() >= 1.0f) LoadNow();
      return;
    case Stage::Loading:
      return;
    case Stage::Opening:
      FitCover();
      m_fade->SetAlpha(m_fade->Alpha() - step);
      if (m_fade->Alpha() <= 0.0f) {
        m_stage = Stage::Idle;
        m_canvasObj->SetActive(false);
      }
      return;
  }
}
