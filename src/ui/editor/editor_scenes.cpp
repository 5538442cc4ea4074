/*
 * Builds the three editor scenes in code, with one shared template for all the editor classes.
 * BuildEditor puts the editor on the canvas root, works downwards from the top bar through the
 * rows of controls, the palette and the tile grid, and finishes with the popup. On the way it
 * stores each control the editor needs in the editor's own pointers and ties the buttons to its
 * methods. The root stays inactive until these links are complete. The positions are offsets from
 * the parent's centre, apart from the scrolled contents, which hang from an edge.
 */
#include "ui/editor/editor_scenes.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/editor/editor_ball.hpp"
#include "ui/editor/editor_grid.hpp"
#include "ui/editor/gen_level_editor.hpp"
#include "ui/editor/map_editor.hpp"
#include "ui/editor/pattern_editor.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/popups/simple_popup.hpp"

namespace {
using eng::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kRowHeight = 80.0f;
constexpr float kFieldHeight = 58.0f;
constexpr float kPaletteHeight = 124.0f;
constexpr float kPaletteStep = 92.0f;
// The layout's lower edge, measured from the centre; BuildGrid fills the height left above it.
constexpr float kScreenBottom = -640.0f;
const eng::Color kBarColour = eng::Color::RGBA8(22, 27, 40);
const eng::Color kWellColour = eng::Color::RGBA8(14, 18, 28);

// The text doubles as the node's name. The label is returned because the pattern count later
// replaces its text.
eng::Label* AddCaption(eng::Node& parent, const char* text, Vec2 at, float width) {
  eng::Label* label = ui::AddLabel(parent, text, kCentre, at, {width, kFieldHeight}, 26.0f);
  label->SetText(text);
  label->SetShrinkToFit(true);
  return label;
}

eng::UiImage* AddPlain(eng::Node& parent, const char* name, Vec2 at, Vec2 size, eng::Color colour) {
  auto* image = ui::AddRect(parent, name, kCentre, at, size)->AddComponent<eng::UiImage>();
  image->SetColor(colour);
  return image;
}

eng::TextField* AddField(eng::Node& parent, const char* name, Vec2 at, float width) {
  eng::UiImage* back = AddPlain(parent, name, at, {width, kFieldHeight}, eng::Color::RGBA8(250, 244, 228));
  auto* field = back->GetNode().AddComponent<eng::TextField>();
  // Limits only the length; which numbers count is decided by the editor when the text changes.
  field->SetCharacterLimit(8);
  eng::Label* text = ui::AddLabel(back->GetNode(), "Text", kCentre, {}, {width - 12.0f, kFieldHeight}, 30.0f,
                                  ui::kPanelText);
  text->SetShrinkToFit(true);
  eng::Label* hint = ui::AddLabel(back->GetNode(), "Hint", kCentre, {}, {width - 12.0f, kFieldHeight}, 30.0f,
                                  ui::kPanelText.WithAlpha(0.4f));
  // Only a hint: empty text does not parse as a number, so emptying a field leaves the editor's
  // value as it was.
  hint->SetText("0");
  field->SetLabels(text, hint);
  return field;
}

eng::Button* AddSmallButton(eng::Node& parent, const char* name, const char* text, Vec2 at, float width,
                            const char* picture, std::function<void()> action) {
  return ui::AddButton(parent, name, text, at, {width, 64.0f}, picture, std::move(action));
}

// Value field with minus and plus buttons either side.
eng::TextField* AddStepper(eng::Node& parent, const char* name, float x, float y, std::function<void()> minus,
                           std::function<void()> plus) {
  // The field reaches 50 units from x and a button's near edge lies at 82 - 28 = 54, which leaves
  // a gap of 4. The joined name is a temporary that lives until the call returns.
  AddSmallButton(parent, (std::string(name) + " Minus").c_str(), "-", {x - 82.0f, y}, 56.0f, ui::kBlueButton,
                 std::move(minus));
  AddSmallButton(parent, (std::string(name) + " Plus").c_str(), "+", {x + 82.0f, y}, 56.0f, ui::kBlueButton,
                 std::move(plus));
  return AddField(parent, name, {x, y}, 100.0f);
}

// Fills the strip with one clickable node per palette entry and records each in editorBalls, where
// loading a level finds the entry for a tile.
void BuildPalette(MapEditor& editor, eng::Node& root, float y) {
  eng::UiImage* well = AddPlain(root, "Palette", {0.0f, y}, {720.0f, kPaletteHeight}, kBarColour);
  // Cuts off the entries that reach past the strip, since the content is laid out at its full
  // width.
  well->GetNode().AddComponent<eng::RectMask>();
  editor.ballScroll = well->GetNode().AddComponent<eng::ScrollView>();
  editor.ballScroll->SetAxes(true, false);
  const auto& entries = editor::PaletteEntries();
  auto* content = well->GetNode().CreateChild("Balls")->AddComponent<eng::RectTransform>();
  content->SetAnchor({0.0f, 0.5f});
  content->SetPivot({0.0f, 0.5f});
  // Each entry adds 92 units, so 20 entries need 16 + 1840 = 1856, more than the 720 of the strip,
  // and the rest is reached by scrolling.
  content->SetSizeDelta({16.0f + kPaletteStep * static_cast<float>(entries.size()), kPaletteHeight});
  content->SetAnchoredPosition({});
  editor.ballScroll->SetContent(content);
  editor.gridBalls = &content->GetNode();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const editor::PaletteEntry& entry = entries[i];
    const std::string key = editor::PaletteKey(entry.type, entry.color);
    // The half step centres an entry in its slot: the first sits at 16 + 46 = 62, the second at
    // 154.
    eng::Node* node =
        ui::AddRect(content->GetNode(), key.c_str(), {0.0f, 0.5f},
                    {16.0f + kPaletteStep * (static_cast<float>(i) + 0.5f), 0.0f}, {86.0f, 114.0f});
    node->AddComponent<eng::UiImage>()->SetColor(eng::Color::RGBA8(40, 48, 68));
    auto* ball = node->AddComponent<EditorBall>();
    ball->ID = entry.type;
    ball->Color = entry.color;
    ball->picture = entry.picture;
    ball->hasIce = entry.ice;
    // The mark is a full-size yellow plate. The Inner plate added after it is 8 units smaller each
    // way and has the entry's own colour, so only a border 4 units wide shows. Adding them the
    // other way round would cover the whole entry.
    ball->selected =
        AddPlain(*node, "Selected", {0.0f, 0.0f}, {86.0f, 114.0f}, eng::Color::RGBA8(255, 208, 64));
    // The pictures let touches through, so that a click reaches the button on the entry's node.
    ball->selected->SetRaycastTarget(false);
    AddPlain(*node, "Inner", {0.0f, 0.0f}, {78.0f, 106.0f}, eng::Color::RGBA8(40, 48, 68))
        ->SetRaycastTarget(false);
    ball->SetSelected(false);
    ball->Avatar = AddPlain(*node, "Avatar", {0.0f, 14.0f}, {64.0f, 64.0f}, eng::Color::White());
    ball->Avatar->SetTexture(entry.picture);
    ball->Avatar->SetRaycastTarget(false);
    ball->ice = AddPlain(*node, "Ice", {0.0f, 14.0f}, {64.0f, 64.0f}, eng::Color::White());
    ball->ice->SetTexture("bubble/ColorIce/shell");
    ball->ice->SetRaycastTarget(false);
    // Every entry owns a shell, but only the colour-ice ones show it.
    ball->ice->GetNode().SetActive(entry.ice);
    ball->txtName = ui::AddLabel(*node, "Name", kCentre, {0.0f, -38.0f}, {82.0f, 30.0f}, 20.0f);
    ball->txtName->SetText(entry.name);
    ball->txtName->SetShrinkToFit(true);
    auto* button = node->AddComponent<eng::Button>();
    button->SetPressScale(1.0f);
    // The ball sits on the button's own node and the editor on the root above, so neither pointer
    // outlasts its object while the button exists.
    button->AddListener([&editor, ball] { editor.SelectBall(ball); });
    // The key must stay the one PaletteKey gives for a tile's numbers, or loaded tiles would not
    // find their entry.
    editor.editorBalls[key] = ball;
  }
}

// Takes the upper edge and stretches the well down to kScreenBottom. In the level editor top is
// 88, so the height is 728 and the centre lies at 88 - 364 = -276.
void BuildGrid(MapEditor& editor, eng::Node& root, float top) {
  const float height = top - kScreenBottom;
  eng::UiImage* well = AddPlain(root, "Grid", {0.0f, top - height / 2}, {720.0f, height}, kWellColour);
  well->GetNode().AddComponent<eng::RectMask>();
  editor.tileScroll = well->GetNode().AddComponent<eng::ScrollView>();
  editor.tileScroll->SetMovement(eng::ScrollMovement::Clamped);
  auto* content = well->GetNode().CreateChild("Tiles")->AddComponent<eng::RectTransform>();
  // Hung from the top centre, because SetUpTileMap places tiles to either side of the centre line
  // and downwards from the top. It also sets the size, which is not known yet.
  content->SetAnchor({0.5f, 1.0f});
  content->SetPivot({0.5f, 1.0f});
  content->SetAnchoredPosition({});
  editor.tileScroll->SetContent(content);
  editor.spawnField = content;
}

// Editor must offer every member used here; what only the generator has stays inside the constexpr
// branch.
template <class Editor>
Editor* BuildEditor(eng::Engine& engine, const char* title) {
  engine.CreateNode("Main Camera")->AddComponent<eng::Camera>()->SetBackground(eng::Color::RGBA8(30, 36, 52));
  eng::Node* root = engine.CreateNode("Editor UI");
  root->AddComponent<eng::UiCanvas>()->Layout(engine.Service<eng::Screen>());
  // The editor's Start reads the fields, the toggle, the tile area and the palette, all of which
  // are assigned further down, so the root stays off until they exist.
  root->SetActive(false);
  Editor* editor = root->AddComponent<Editor>();

  AddPlain(*root, "Top Bar", {0.0f, 590.0f}, {720.0f, 100.0f}, kBarColour);
  AddSmallButton(*root, "Back", "Back", {-272.0f, 590.0f}, 150.0f, ui::kRedButton,
                 [editor] { editor->OnBack(); });
  ui::AddLabel(*root, "Title", kCentre, {0.0f, 590.0f}, {360.0f, 70.0f}, 40.0f)->SetText(title);
  AddSmallButton(*root, "Play", "Play", {272.0f, 590.0f}, 150.0f, ui::kGreenButton,
                 [editor] { editor->OnPlayTestGame(); });

  // The centre of the current row; each row below moves it down by kRowHeight, giving 500, 420,
  // 340 and 260.
  float y = 500.0f;
  AddCaption(*root, "Rows", {-310.0f, y}, 80.0f);
  editor->inpRows = AddField(*root, "Rows Field", {-222.0f, y}, 90.0f);
  AddCaption(*root, "Cols", {-128.0f, y}, 80.0f);
  editor->inpColumns = AddField(*root, "Columns Field", {-40.0f, y}, 90.0f);
  eng::Node* hex = ui::AddRect(*root, "Hex", kCentre, {80.0f, y}, {110.0f, 64.0f});
  auto* hexImage = hex->AddComponent<eng::UiImage>();
  hexImage->SetType(eng::ImageType::Sliced);
  // Flipping the toggle only changes the editor's flag, just as typing a size only changes a
  // number. The cells are made anew by the New grid button.
  editor->hexGrid = hex->AddComponent<eng::Toggle>();
  editor->hexGrid->SetPicture(hexImage, ui::kGreenButton, "ui/button/gray");
  ui::AddLabel(*hex, "Text", kCentre, {0.0f, 3.0f}, {90.0f, 50.0f}, 28.0f)->SetText("Hex");
  AddSmallButton(*root, "New Grid", "New grid", {258.0f, y}, 190.0f, ui::kBlueButton,
                 [editor] { editor->SetUpTileMap(); });

  y -= kRowHeight;
  // The noun depends on the editor, so the same row can caption different kinds of file.
  AddCaption(*root, editor->Noun().c_str(), {-306.0f, y}, 96.0f);
  editor->inpLevel = AddStepper(
      *root, "Level Field", -150.0f, y, [editor] { editor->OnLevelMinus(); },
      [editor] { editor->OnLevelPlus(); });
  AddCaption(*root, "Shots", {40.0f, y}, 80.0f);
  editor->inpTotalBalls = AddStepper(
      *root, "Shots Field", 200.0f, y, [editor] { editor->OnTotalBallsMinus(); },
      [editor] { editor->OnTotalBallsPlus(); });

  y -= kRowHeight;
  AddCaption(*root, "Stars", {-310.0f, y}, 80.0f);
  // Follows the length of the editor's array; three fields land at x = -180, -40 and 100.
  for (std::size_t i = 0; i < editor->inpRatings.size(); ++i)
    editor->inpRatings[i] = AddField(*root, ("Star " + std::to_string(i + 1)).c_str(),
                                     {-180.0f + 140.0f * static_cast<float>(i), y}, 124.0f);
  // Empties the cells only; the grid's size, the shots and the stars stay.
  AddSmallButton(*root, "Reset", "Clear", {272.0f, y}, 150.0f, ui::kOrangeButton,
                 [editor] { editor->OnReset(); });

  y -= kRowHeight;
  AddSmallButton(*root, "Load", "Load", {-200.0f, y}, 220.0f, ui::kBlueButton,
                 [editor] { editor->LoadCurrentLevelData(); });
  AddSmallButton(*root, "Save", "Save", {40.0f, y}, 220.0f, ui::kGreenButton,
                 [editor] { editor->SaveLevel(); });

  // Left out at compile time for the other editors, which need not have these members. The two
  // extra rows push the palette and grid down by 160, which leaves the grid that much less height.
  if constexpr (std::is_same_v<Editor, GenLevelEditor>) {
    y -= kRowHeight;
    // The caption is kept because the generator writes the number of pattern files into it.
    editor->inpNumPattern = AddCaption(*root, "Patterns", {-270.0f, y}, 160.0f);
    AddCaption(*root, "Stack", {-130.0f, y}, 90.0f);
    editor->inpNumPatternGenRandom = AddStepper(
        *root, "Stack Field", 20.0f, y, [editor] { editor->OnPatternMinus(); },
        [editor] { editor->OnPatternPlus(); });
    AddSmallButton(*root, "Generate", "Generate", {252.0f, y}, 200.0f, ui::kGreenButton,
                   [editor] { editor->GenLevel(); });
    y -= kRowHeight;
    AddSmallButton(*root, "Make Batch", "Make levels 201-300", {-110.0f, y}, 400.0f, ui::kOrangeButton,
                   [editor] { editor->Gen100Level(); });
    AddSmallButton(*root, "Pattern Editor", "Patterns", {222.0f, y}, 220.0f, ui::kBlueButton,
                   [editor] { editor->OnGotoPatternEditor(); });
  }

  // Steps from the last row's centre to its lower edge and on to the palette's centre: 260 - 40 -
  // 62 = 158 in the level editor.
  y -= kRowHeight * 0.5f + kPaletteHeight * 0.5f;
  BuildPalette(*editor, *root, y);
  // The grid begins 8 units below the palette: 158 - 62 - 8 = 88.
  BuildGrid(*editor, *root, y - kPaletteHeight * 0.5f - 8.0f);

  ui::PopupLook look;
  look.size = {620.0f, 420.0f};
  look.bodyFontSize = 34.0f;
  // Both sets of buttons are built, because one popup asks the question before a load and also
  // reports results.
  look.yesNo = true;
  look.ok = true;
  // Added after all other controls, so that it lies on top of them.
  editor->popUp = ui::BuildPopup<SimplePopup>(*root, "PopUp", look);
  editor->popUp->IsClosedOnEsc = true;
  editor->popUp->GetNode().SetActive(true);
  // All the pointers are set by now, so the editor may start.
  root->SetActive(true);
  return editor;
}
}  // namespace

void RegisterEditorScenes(eng::Engine& engine) {
  engine.RegisterScene(kMapEditorScene,
                       [](eng::Engine& e, eng::Node&) { BuildEditor<MapEditor>(e, "Level editor"); });
  engine.RegisterScene(kPatternEditorScene,
                       [](eng::Engine& e, eng::Node&) { BuildEditor<PatternEditor>(e, "Pattern editor"); });
  engine.RegisterScene(kGenLevelEditorScene,
                       [](eng::Engine& e, eng::Node&) { BuildEditor<GenLevelEditor>(e, "Level generator"); });
}
