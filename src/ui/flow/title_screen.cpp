/*
 * Builds the scenery shared by the title scenes. BuildTitleCanvas comes first, because BuildTitle
 * hangs its nodes under the canvas it returns; callers then add their own widgets to the same
 * canvas.
 */
#include "ui/flow/title_screen.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/popups/popup_parts.hpp"

eng::Node& BuildTitleCanvas(eng::Engine& engine) {
  eng::Node* camera = engine.CreateNode("Main Camera");
  camera->AddComponent<eng::Camera>()->SetBackground(eng::Color::RGBA8(30, 34, 80));
  auto* background = camera->CreateChild("Background")->AddComponent<eng::SpriteRenderer>();
  background->SetTexture("bg/game/0");
  background->SetSize(eng::Screen::kReferenceSize);
  background->SetCoversOutput(true);
  eng::Node* root = engine.CreateNode("UI");
  // Laid out at once, so callers add their children to a canvas already fitted to the screen.
  root->AddComponent<eng::UiCanvas>()->Layout(engine.Service<eng::Screen>());
  return *root;
}

eng::Node& BuildTitle(eng::Node& canvas, float y) {
  eng::Node* title = ui::AddRect(canvas, "Title", {0.5f, 0.5f}, {0.0f, y}, {640.0f, 260.0f});
  const char* colours[] = {"bubble/Red", "bubble/Yellow", "bubble/Green", "bubble/Cyan", "bubble/Purple"};
  for (int i = 0; i < 5; ++i) {
    // Raises the middle of the row into an arch: the lifts are 0, 14, 24, 14, 0, so the bubbles
    // stand at heights 70, 84, 94, 84, 70, at x from -184 to 184.
    const float lift = (i == 1 || i == 3) ? 14.0f : (i == 2 ? 24.0f : 0.0f);
    eng::Node* bubble =
        ui::AddRect(*title, colours[i], {0.5f, 0.5f}, {(i - 2) * 92.0f, 70.0f + lift}, {88.0f, 88.0f});
    auto* image = bubble->AddComponent<eng::UiImage>();
    image->SetTexture(colours[i]);
    // The bubbles are decoration and must not catch touches.
    image->SetRaycastTarget(false);
  }
  eng::Label* name = ui::AddLabel(*title, "Name", {0.5f, 0.5f}, {0.0f, -50.0f}, {640.0f, 140.0f}, 120.0f);
  name->SetText("Hexpop");
  name->SetOutline(eng::Color::RGBA8(60, 20, 110), 6.0f);
  return *title;
}
