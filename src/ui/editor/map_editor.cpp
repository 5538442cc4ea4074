/*
 * Runs an editing session on one level. The fields and the toggle write into plain members,
 * SetUpTileMap makes the cells from them, and pointer events paint the cells with the selected
 * palette entry. Saving gathers the members and the filled cells into an XMLLevel; loading sets
 * the members first and then fills a fresh grid through SetLevelByData. Test play saves, checks
 * the level and only then changes scene. A new size takes effect when the grid is next rebuilt,
 * not while it is typed.
 */
#include "ui/editor/map_editor.hpp"

#include <filesystem>

#include "engine/core/data_folder.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/game_scenes.hpp"
#include "levels/level_catalog.hpp"
#include "levels/level_generator.hpp"
#include "levels/level_numbers.hpp"
#include "levels/level_rules.hpp"
#include "levels/test_play.hpp"
#include "player/global.hpp"
#include "ui/editor/editor_ball.hpp"
#include "ui/editor/editor_grid.hpp"
#include "ui/editor/editor_tile.hpp"
#include "ui/flow/ui_controller.hpp"
#include "ui/popups/simple_popup.hpp"

namespace {
constexpr float kSaveMessageDelay = 0.5f;

void ShowNumber(eng::TextField* field, int value) {
  if (field) field->SetText(std::to_string(value));
}

// A field that sets `value` from its text whenever the text changes, when it is a number in range.
void Bind(eng::TextField* field, int& value, int min, int max) {
  if (!field) return;
  // Holds value by reference, so the number must live as long as the field's listener.
  field->AddValueChangedListener([&value, min, max](const std::string& text) {
    if (auto parsed = editor::ParseField(text, min, max)) value = *parsed;
  });
}
}  // namespace

MapEditor::MapEditor() = default;

MapEditor::~MapEditor() {
  // An editor that has taken over the slot in the meantime stays registered.
  if (s_instance == this) s_instance = nullptr;
}

void MapEditor::Awake() { s_instance = this; }

void MapEditor::Start() {
  // A level handed to the game by an earlier test play is the game's no longer.
  SetTestPlayLevel(std::nullopt);
  // The order matters: the starting values go into the fields before the listeners are attached,
  // so they are not read back as input, and the grid comes last because it needs the size and the
  // hex flag.
  StartValues();
  if (hexGrid) isHexGrid = hexGrid->IsOn();
  ShowValues();
  AttachFields();
  SetUpTileMap();
}

void MapEditor::Update(float) {
  eng::Engine& engine = *eng::Engine::Of(&GetNode());
  // With a popup open the back key belongs to the popup; otherwise one press would close it and
  // leave the editor too.
  if (engine.Service<eng::InputSystem>().BackPressed() && SimplePopup::OpenCount() == 0) OnBack();
}

void MapEditor::StartValues() {
  rows = 18;
  columns = 11;
  currentLevel = 1;
  totalBalls = 90;
  ratingScores = {0, 0, 0};
}

void MapEditor::ShowValues() {
  ShowNumber(inpRows, rows);
  ShowNumber(inpColumns, columns);
  ShowNumber(inpLevel, currentLevel);
  ShowNumber(inpTotalBalls, totalBalls);
  for (std::size_t i = 0; i < inpRatings.size(); ++i) ShowNumber(inpRatings[i], ratingScores[i]);
}

void MapEditor::AttachFields() {
  Bind(inpRows, rows, 1, kMaxRows);
  // At least two columns, because odd hex rows hold one fewer and would otherwise be empty.
  Bind(inpColumns, columns, 2, kMaxColumns);
  // Any whole number is kept, so the save can say what is wrong with it; paths check it again.
  Bind(inpLevel, currentLevel, -kMaxToolFileNumber, kMaxToolFileNumber);
  Bind(inpTotalBalls, totalBalls, 0, kMaxTotalBalls);
  for (std::size_t i = 0; i < inpRatings.size(); ++i)
    Bind(inpRatings[i], ratingScores[i], 0, kMaxRatingScore);
  if (hexGrid) hexGrid->AddListener([this](bool on) { isHexGrid = on; });
}

void MapEditor::SetUpTileMap() {
  // The list points at tiles that are about to be destroyed, so it is emptied first.
  listTiles.clear();
  // Ends a stroke in progress, whose release may never reach the old tiles.
  IsSpawning = false;
  if (!spawnField) return;
  eng::Node& field = spawnField->GetNode();
  // Walking by index needs Destroy to leave the child list as it is for now; immediate removal
  // would skip every second child.
  for (std::size_t i = 0; i < field.ChildCount(); ++i) field.Child(i)->Destroy();
  const float width = static_cast<float>(cellSize * columns);
  // The 20 spare units leave a margin of 10 on each side.
  spawnField->SetSizeDelta({width + 20.0f, static_cast<float>(rows * cellSize + 20)});
  const float size = static_cast<float>(cellSize);
  for (int r = 0; r < rows; ++r) {
    const int cells = editor::RowCells(r, columns, isHexGrid);
    for (int i = 0; i < cells; ++i) {
      eng::Node* node = field.CreateChild("Tile " + std::to_string(r) + "-" + std::to_string(i));
      auto* rect = node->AddComponent<eng::RectTransform>();
      rect->SetAnchor({0.5f, 1.0f});
      rect->SetSizeDelta({size - 4.0f, size - 4.0f});
      // Columns / 2 is the centre column; an even count puts the grid's middle half a cell left.
      const float centre = columns % 2 == 0 ? size / 2 : 0.0f;
      // With 10 columns and cells of 60, an even row runs from -300 + 30 = -270 to 240 + 30 = 270,
      // evenly about the middle. Row 0 has its centre at -10 - 30 = -40 and row 1 at -100.
      rect->SetAnchoredPosition(
          {static_cast<float>(editor::CellX(r, i, columns, isHexGrid, cellSize)) + centre,
           -10.0f - size / 2 - static_cast<float>(r * cellSize)});
      auto* back = node->AddComponent<eng::UiImage>();
      back->SetTexture("ui/slot");
      back->SetColor(eng::Color::White().WithAlpha(0.35f));
      auto* tile = node->AddComponent<EditorTile>();
      tile->Data = {-1, 0, r, i};
      // Both pictures are made alike; the avatar comes first, so the ice shell lies over it.
      for (eng::UiImage** picture : {&tile->avatar, &tile->ice}) {
        eng::Node* child = node->CreateChild(picture == &tile->avatar ? "Avatar" : "Ice");
        child->AddComponent<eng::RectTransform>()->Stretch();
        *picture = child->AddComponent<eng::UiImage>();
        (*picture)->SetRaycastTarget(false);
        child->SetActive(false);
      }
      tile->ice->SetTexture("bubble/ColorIce/shell");
      auto* pointer = node->AddComponent<eng::PointerListener>();
      // A rebuild destroys tiles that may still be due an event. The handle then gives null and
      // the event is dropped.
      const eng::Handle<EditorTile> handle(tile);
      pointer->onDown = [this, handle](const eng::PointerEvent&) {
        if (EditorTile* t = handle.Get()) OnTileDown(*t);
      };
      pointer->onEnter = [this, handle](const eng::PointerEvent&) {
        if (EditorTile* t = handle.Get()) OnTileEnter(*t);
      };
      pointer->onExit = [this, handle](const eng::PointerEvent&) {
        if (EditorTile* t = handle.Get()) OnTileExit(*t);
      };
      // Needs no tile: a release ends the stroke for the whole grid.
      pointer->onUp = [this](const eng::PointerEvent&) { OnTileUp(); };
      // Added row by row and left to right, the order that saving writes and SetLevelByData
      // expects.
      listTiles.push_back(tile);
    }
  }
  // Done before scrolling, so the start position is worked out from the new size.
  spawnField->Layout();
  if (tileScroll) tileScroll->ScrollToStart();
  if (ballScroll) ballScroll->ScrollToStart();
}

// Walks the cells and the tiles side by side, so the tiles must be sorted by row, then column.
// With tiles at (0,0) and (0,2), cell (0,1) is cleared while the index waits for (0,2). A tile
// that is out of order or outside the grid holds the index, and the rest is counted in the last
// warning.
void MapEditor::SetLevelByData(const std::vector<XMLTile>& tiles) {
  SetUpTileMap();
  std::size_t index = 0;
  for (EditorTile* tile : listTiles) {
    if (index < tiles.size() && tiles[index].X == tile->Data.X && tiles[index].Y == tile->Data.Y) {
      const auto ball = editorBalls.find(editor::PaletteKey(tiles[index].ID, tiles[index].Color));
      if (ball == editorBalls.end()) {
        eng::Log::Warning("editor: tile " + std::to_string(index + 1) + " (kind " +
                          std::to_string(tiles[index].ID) + ", colour " + std::to_string(tiles[index].Color) +
                          ") is not in the palette; the tiles after it are not shown");
        // One past the size stops all further matches and also keeps the last warning from
        // reporting the same tiles again.
        index = tiles.size() + 1;
        tile->Clear();
        continue;
      }
      tile->Show(*ball->second);
      ++index;
    } else {
      tile->Clear();
    }
  }
  if (index < tiles.size())
    eng::Log::Warning("editor: " + std::to_string(tiles.size() - index) +
                      " tiles lie outside the grid or out of order");
}

void MapEditor::SelectBall(EditorBall* ball) {
  // Unmarking comes first, so choosing the selected entry again leaves it marked. A null ball just
  // ends the selection.
  if (CurrentEditorBall) CurrentEditorBall->SetSelected(false);
  CurrentEditorBall = ball;
  if (ball) ball->SetSelected(true);
}

void MapEditor::OnTileDown(EditorTile& tile) {
  IsSpawning = true;
  // Marked even with no entry selected, so the enter event of the same press is ignored.
  tile.isTouch = true;
  if (CurrentEditorBall) tile.Paint(*CurrentEditorBall);
}

void MapEditor::OnTileEnter(EditorTile& tile) {
  // Paint clears a cell that already holds the entry, so a second call for the same visit would
  // undo the first.
  if (!IsSpawning || tile.isTouch) return;
  tile.isTouch = true;
  if (CurrentEditorBall) tile.Paint(*CurrentEditorBall);
}

// Leaving ends the visit, so coming back within the stroke paints again, which empties the cell if
// it holds the entry.
void MapEditor::OnTileExit(EditorTile& tile) { tile.isTouch = false; }

void MapEditor::OnTileUp() {
  IsSpawning = false;
  for (EditorTile* tile : listTiles) tile->isTouch = false;
}

void MapEditor::OnLevelPlus() {
  if (currentLevel < kMaxToolFileNumber) ++currentLevel;
  // Written at the limit too, which replaces any text the field refused.
  ShowNumber(inpLevel, currentLevel);
}

void MapEditor::OnLevelMinus() {
  if (currentLevel >= 2) --currentLevel;
  ShowNumber(inpLevel, currentLevel);
}

void MapEditor::OnTotalBallsPlus() {
  if (totalBalls < kMaxTotalBalls) ++totalBalls;
  ShowNumber(inpTotalBalls, totalBalls);
}

void MapEditor::OnTotalBallsMinus() {
  // Stops at 1, though 0 can be typed and is then left as it is.
  if (totalBalls >= 2) --totalBalls;
  ShowNumber(inpTotalBalls, totalBalls);
}

void MapEditor::ShowStatus(const std::string& text, bool error) {
  if (popUp) popUp->ShowUp(text, false, true, error);
}

bool MapEditor::CheckLevelNumber() {
  if (currentLevel == 0) {
    ShowStatus("Level not set...", true);
    return false;
  }
  // Negative numbers get here because the field accepts them.
  if (currentLevel < 1 || currentLevel > kMaxToolFileNumber) {
    ShowStatus(Noun() + " numbers run from 1 to " + std::to_string(kMaxToolFileNumber), true);
    return false;
  }
  return true;
}

void MapEditor::LoadCurrentLevelData() {
  if (!CheckLevelNumber()) return;
  // Copied, so a number typed while the question is open does not change which level is loaded.
  const int number = currentLevel;
  if (!popUp) return LoadLevel(number);
  popUp->ShowUp("Load data for " + Noun() + " " + std::to_string(number) + " ?", true);
  popUp->SetOnButtonYes([this, number] { LoadLevel(number); });
}

void MapEditor::LoadLevel(int number) {
  const LevelLoad load = ReadLevel(number);
  if (!load) {
    // The old tiles go even when nothing could be read; the new empty grid keeps the present size.
    SetUpTileMap();
    if (load.error) ShowStatus(load.error->Message(), true);
    return;
  }
  const XMLLevel& level = *load.level;
  // A level without tiles changes nothing, neither the grid nor the numbers.
  if (level.Tiles.empty()) return;
  rows = level.Rows;
  columns = level.Columns;
  totalBalls = level.TotalBalls;
  // With fewer than three thresholds the present ones stay.
  if (level.RatingScores && level.RatingScores->size() >= 3)
    for (std::size_t i = 0; i < ratingScores.size(); ++i) ratingScores[i] = (*level.RatingScores)[i];
  ShowValues();
  // Comes after rows and columns are set, because it rebuilds the grid to that size before filling
  // it.
  SetLevelByData(level.Tiles);
}

std::vector<XMLTile> MapEditor::GridTiles() const {
  std::vector<XMLTile> tiles;
  for (const EditorTile* tile : listTiles)
    if (!tile->IsEmpty()) tiles.push_back(tile->Data);
  return tiles;
}

XMLLevel MapEditor::CurrentLevel() const {
  XMLLevel level;
  level.Rows = rows;
  level.Columns = columns;
  level.TotalBalls = totalBalls;
  level.RatingScores = std::vector<int>(ratingScores.begin(), ratingScores.end());
  level.Tiles = GridTiles();
  return level;
}

bool MapEditor::WriteCurrentLevel(std::string& path) {
  listXMLTiles = GridTiles();
  path = FilePath(currentLevel);
  std::error_code ec;
  // The error code keeps this from throwing. If the folder cannot be made, the save below fails
  // and reports it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return CurrentLevel().Save(path).Ok();
}

void MapEditor::SaveLevel() {
  if (!CheckLevelNumber()) return;
  std::string path;
  const bool saved = WriteCurrentLevel(path);
  // The text is fixed now, so a number typed during the delay does not alter it. The file is
  // already written; only the message waits.
  const std::string done = Noun() + std::to_string(currentLevel) + " saved successfully!";
  eng::Invoke(*this, "SaveMessage", kSaveMessageDelay,
              [this, saved, done] { ShowStatus(saved ? done : "Saving failed", !saved); });
}

void MapEditor::OnPlayTestGame() {
  if (!CheckLevelNumber()) return;
  std::string path;
  // The game is given the file's path, so the level is saved before anything else. One that then
  // fails the check stays saved, and the editor stays open with the reason.
  if (!WriteCurrentLevel(path)) return ShowStatus("Saving failed", true);
  if (auto problem = CheckPlayable(CurrentLevel(), path)) return ShowStatus(problem->reason, true);
  SetTestPlayLevel(TestPlayLevel{currentLevel, path});
  Global::Level = currentLevel;
  UIController::Instance().SwitchScene(kGameScene);
}

void MapEditor::OnBack() {
  eng::Engine& engine = *eng::Engine::Of(&GetNode());
  const char* scene = BackScene();
  // Falls back to the map when the wanted scene is not registered.
  UIController::Instance().SwitchScene(engine.HasScene(scene) ? scene : kMapScene);
}

void MapEditor::OnReset() {
  for (EditorTile* tile : listTiles) tile->Clear();
}

std::string MapEditor::FilePath(int number) const {
  // The level field also holds numbers that no file may have, so they get an empty path here.
  if (number < 1 || number > kMaxToolFileNumber) return {};
  return LevelDataFilePath(number);
}

LevelLoad MapEditor::ReadLevel(int number) const {
  // The author's own saved file first, else the level the game ships under that number.
  LevelLoad saved = XMLLevel::Load(FilePath(number));
  // A saved file that exists but cannot be read is returned with its error, not hidden behind the
  // shipped level.
  if (!saved.Missing()) return saved;
  return XMLLevel::LoadFromResources(LevelResourcePath(number));
}

const char* MapEditor::BackScene() const { return kPreloadSceneShort; }
