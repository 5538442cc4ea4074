// The level map: four pieces of painted meadow in a scrolling column, a node per level on the
// road, the marker on the current level, the level-number input at the top, the settings panel
// in the bottom-left corner, and the level-info and rating popups.
#include <string>

#include "art/map_layout.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/effects/hand_click_tween.hpp"
#include "ui/effects/move_up_down.hpp"
#include "ui/flow/flow_scenes.hpp"
#include "ui/flow/level_info.hpp"
#include "ui/flow/level_node.hpp"
#include "ui/flow/map_ui_manager.hpp"
#include "ui/flow/rate_prompt.hpp"
#include "ui/flow/touch_pad_select_level.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/popups/rate_game_popup.hpp"
#include "ui/sound/setting_field.hpp"

namespace {
// The meadow's edge colour, behind the pieces where a wide window shows more than 720 units.
constexpr eng::Color kMeadow = eng::Color::RGBA8(142, 212, 106);

eng::RectTransform* AddBottomRect(eng::Node& parent, const char* name, eng::Vec2 size, float y) {
  auto* rect = parent.CreateChild(name)->AddComponent<eng::RectTransform>();
  rect->SetAnchor({0.5f, 0.0f});
  rect->SetPivot({0.5f, 0.0f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({0.0f, y});
  return rect;
}

void BuildPiece(eng::RectTransform& piece, int index) {
  eng::Node* background = piece.GetNode().CreateChild("Background");
  background->AddComponent<eng::RectTransform>()->Stretch();
  auto* image = background->AddComponent<eng::UiImage>();
  image->SetTexture("bg/map/" + std::to_string(index));
  image->SetRaycastTarget(false);
  for (int i = 0; i < art::kMapPieceNodes[index]; ++i) {
    const std::string name = "Node" + std::to_string(i + 1);
    BuildLevelNode(piece.GetNode(), name.c_str(), art::MapNodePosition(index, i));
  }
}

// The level-number input: type a level, press the button, and that level starts.
void BuildPreselect(eng::Node& root, MapUIManagerUnLimitLevel& screen) {
  eng::Node* bar = ui::AddRect(root, "Preselect", {1.0f, 1.0f}, {-170.0f, -62.0f}, {310.0f, 92.0f});
  ui::AddBackdrop(*bar, "Panel", "ui/panel/inner");
  eng::Node* field = ui::AddRect(*bar, "Input", {0.0f, 0.5f}, {90.0f, 0.0f}, {160.0f, 70.0f});
  auto* input = field->AddComponent<eng::TextField>();
  field->AddComponent<eng::UiImage>()->SetColor(eng::Color::RGBA8(255, 255, 255, 60));
  auto* text = ui::AddLabel(*field, "Text", {0.5f, 0.5f}, {}, {150.0f, 60.0f}, 38.0f, ui::kPanelText);
  auto* hint = ui::AddLabel(*field, "Placeholder", {0.5f, 0.5f}, {}, {150.0f, 60.0f}, 30.0f,
                            ui::kPanelText.WithAlpha(0.55f));
  hint->SetText("Level #");
  input->SetLabels(text, hint);
  input->SetCharacterLimit(6);
  screen.inpPreselectLevel = input;
  MapUIManagerUnLimitLevel* owner = &screen;
  ui::AddButton(*bar, "Go", "Go", {90.0f, 0.0f}, {110.0f, 76.0f}, ui::kGreenButton,
                [owner] { owner->OnPreselectPlayButton(); });
  screen.txtPreselectStatus =
      ui::AddLabel(root, "PreselectStatus", {1.0f, 1.0f}, {-200.0f, -130.0f}, {380.0f, 40.0f}, 26.0f);
  screen.txtPreselectStatus->SetShrinkToFit(true);
}
// A spider dangling on its thread from the top of the screen at the right margin, clear of the
// nodes; the level-number box hangs in front of its thread.
void BuildSpider(eng::Node& root) {
  eng::Node* hang = ui::AddRect(root, "Spider", {1.0f, 1.0f}, {-36.0f, 0.0f}, {0.0f, 0.0f});
  eng::Node* thread = ui::AddRect(*hang, "Thread", {0.5f, 0.5f}, {0.0f, -MoveUpDown::kRopeLength * 0.5f},
                                  {6.0f, MoveUpDown::kRopeLength});
  auto* rope = thread->AddComponent<eng::UiImage>();
  rope->SetTexture("map/thread");
  rope->SetType(eng::ImageType::Filled);
  rope->SetFillMethod(eng::FillMethod::Vertical);
  rope->SetFillOrigin(eng::FillOrigin::Top);
  rope->SetRaycastTarget(false);
  // The body's top is where the thread ends.
  eng::Node* body =
      ui::AddRect(*hang, "Body", {0.5f, 0.5f}, {0.0f, -MoveUpDown::kRopeLength - 16.0f}, {100.0f, 100.0f});
  auto* picture = body->AddComponent<eng::UiImage>();
  picture->SetTexture("map/spider");
  picture->SetRaycastTarget(false);
  body->AddComponent<MoveUpDown>()->rope = rope;
}
}  // namespace

void BuildMapScene(eng::Engine& engine) {
  engine.CreateNode("Main Camera")->AddComponent<eng::Camera>()->SetBackground(kMeadow);
  eng::Node* root = engine.CreateNode("Map UI");
  auto* canvas = root->AddComponent<eng::UiCanvas>();
  canvas->SetFit(eng::CanvasFit::Screen);
  canvas->Layout(engine.Service<eng::Screen>());
  root->SetActive(false);  // the pad and the screen wake once every part is in place
  auto* screen = root->AddComponent<MapUIManagerUnLimitLevel>();

  eng::Node* scroll = root->CreateChild("ScrollRect");
  scroll->AddComponent<eng::RectTransform>()->Stretch();
  eng::RectTransform* map = AddBottomRect(*scroll, "Map", {art::kMapWidth, 0.0f}, 0.0f);
  auto* pad = root->CreateChild("TouchPad")->AddComponent<TouchPadSelectLevel>();
  pad->GetNode().AddComponent<eng::RectTransform>()->Stretch();
  pad->GetNode().AddComponent<eng::UiImage>()->SetColor(eng::Color::Clear());
  pad->map = map;
  pad->screen = screen;
  for (int j = 0; j < art::kMapPieces; ++j) {
    const std::string name = "Piece" + std::to_string(j);
    eng::RectTransform* piece = AddBottomRect(map->GetNode(), name.c_str(),
                                              {art::kMapWidth, static_cast<float>(art::kMapPieceHeights[j])},
                                              static_cast<float>(TouchPadSelectLevel::PieceBottom(j)));
    BuildPiece(*piece, j);
    pad->arrPieceMap[static_cast<std::size_t>(j)] = piece;
  }
  pad->level1 = pad->arrPieceMap[0]->GetNode().Child(1)->GetComponent<eng::RectTransform>();

  // The marker stands over its node, the pin's point on the node's upper edge.
  eng::RectTransform* marker = AddBottomRect(map->GetNode(), "Avatar", {112.0f, 144.0f}, 0.0f);
  marker->SetPivot({0.5f, -0.22f});
  // The pin nods over the level to play, inside the marker the map moves from node to node.
  eng::Node* pinNode = marker->GetNode().CreateChild("Pin");
  pinNode->AddComponent<eng::RectTransform>()->Stretch();
  auto* pin = pinNode->AddComponent<eng::UiImage>();
  pin->SetTexture("map/marker");
  pin->SetRaycastTarget(false);
  pinNode->AddComponent<HandClickTween>();
  pad->characterLevel = &marker->GetNode();
  screen->characterLevel = &marker->GetNode();

  BuildSpider(*root);
  BuildPreselect(*root, *screen);
  screen->settingField = &BuildSettingField(*root, {0.0f, 0.0f}, {90.0f, 90.0f});
  screen->lvInfoPopup = &BuildLevelInfo(*root);
  screen->lvInfoPopup->touchPadSelectLevel = pad;
  RateAnswers answers{[screen] { screen->OnRateMeButton(); }, [screen] { screen->OnDislikeButton(); },
                      [screen] { screen->OnNoThanks(); }};
  screen->rateGamePopup = &BuildRatePrompt(*root, answers);
  root->SetActive(true);
}
