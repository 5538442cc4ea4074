// The editors as an author uses them: taps and drags on the real scenes, read back from what the
// frame drew and what the files hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_service.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/node.hpp"
#include "engine/render/draw_log.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "game/game_controller.hpp"
#include "game/game_scenes.hpp"
#include "levels/level_catalog.hpp"
#include "levels/level_document.hpp"
#include "levels/level_rules.hpp"
#include "levels/test_play.hpp"
#include "player/data_controller.hpp"
#include "ui/editor/editor_ball.hpp"
#include "ui/editor/editor_grid.hpp"
#include "ui/editor/editor_scenes.hpp"
#include "ui/editor/editor_tile.hpp"
#include "ui/editor/gen_level_editor.hpp"
#include "ui/editor/map_editor.hpp"
#include "ui/editor/pattern_editor.hpp"
#include "ui/flow/flow_scenes.hpp"
#include "ui/popups/simple_popup.hpp"
#include "ui/sound/clip_catalogue.hpp"

namespace {
namespace fs = std::filesystem;
using eng::Vec2;

// Binary mode keeps line endings as they are on disk, which the byte-for-byte comparisons of saved
// levels need. A file that cannot be opened reads as empty text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(EditorGridTest, CellsOfAHexGridSitAsTheBoardsRows) {
  struct Case {
    int row, column;
    bool hex;
    int x;
  };
  // With 11 columns of 100, column 5 is the centre: column 0 is at (0 - 5) * 100 = -500. Odd rows
  // of a hex grid move half a cell to the right, so row 1 starts at -450 and its column 9 is at
  // 450. Without hex, row 1 starts at -500 like row 0.
  const Case cases[] = {{0, 0, true, -500}, {1, 0, true, -450},  {0, 10, true, 500},
                        {1, 9, true, 450},  {1, 0, false, -500}, {2, 3, true, -200}};
  for (const Case& c : cases)
    EXPECT_EQ(editor::CellX(c.row, c.column, 11, c.hex, 100), c.x) << c.row << "," << c.column;
  EXPECT_EQ(editor::RowCells(0, 11, true), 11);
  // The half-cell shift leaves an odd hex row room for one cell less.
  EXPECT_EQ(editor::RowCells(1, 11, true), 10);
  EXPECT_EQ(editor::RowCells(1, 11, false), 11);
}

TEST(EditorGridTest, ThePaletteHoldsEveryKindOnceUnderItsKey) {
  const auto& entries = editor::PaletteEntries();
  ASSERT_EQ(entries.size(), 7u + 7u + 1u + 12u);
  EXPECT_EQ(editor::PaletteKey(entries[2].type, entries[2].color), "Color3");
  // Index 14 is the first entry after the two groups of seven.
  EXPECT_EQ(editor::PaletteKey(entries[14].type, entries[14].color), "Warp1");
  EXPECT_EQ(editor::PaletteKey(BubbleType::Brick, BubbleColor::None), "Brick0");
  // A pair that is no palette entry has an empty key.
  EXPECT_EQ(editor::PaletteKey(99, 1), "");
  // The whole text must be a number within the bounds. "1x" is refused although it begins with a
  // digit, 201 is just past the upper bound, and 99999999999 does not fit an int.
  EXPECT_EQ(editor::ParseField("12", 1, 200), 12);
  for (const char* bad : {"", "-", "1x", "../3", "201", " 5", "99999999999"})
    EXPECT_EQ(editor::ParseField(bad, 1, 200), std::nullopt) << bad;
}

// An editor scene on a headless screen, with the game scene behind its test play.
class EditorScene : public eng::test::UiScene {
 public:
  // Registers everything the scenes need before the first LoadScene: clips, the game scene that
  // test play switches to, the editors and the level map. The members, the data folder among them,
  // are constructed before this body runs, so StartUp comes after the folder is set up.
  explicit EditorScene(const char* sceneName) {
    DataController::StartUp();
    RegisterClipCatalogue(engine.Service<eng::AudioService>().Clips());
    GameSceneOptions game;
    // Test play reads its level through this source, so the game gets the file the editor has just
    // written.
    game.levelSource = LoadLevelForPlay;
    RegisterGameScenes(engine, std::move(game));
    RegisterEditorScenes(engine);
    // The level map, without the start-up scenes.
    engine.RegisterScene(kMapScene, [](eng::Engine& e, eng::Node&) { BuildMapScene(e); });
    scene.SetDrawLog(&log);
    for (const editor::PaletteEntry& entry : editor::PaletteEntries())
      AddSolid(entry.picture, {200, 90, 90, 255});
    // An iced ball is drawn as two pictures, the ball and this shell over it, so the shell needs a
    // texture of its own.
    AddSolid("bubble/ColorIce/shell", {220, 240, 255, 120});
    AddSolid("ui/slot", {60, 60, 90, 255});
    engine.LoadScene(sceneName);
    engine.Steps(2);
    // Read once, after the scene has loaded and stepped. It is not refreshed when a test moves to
    // another scene, so later checks go by ActiveSceneName.
    editor = MapEditor::Instance();
  }

  // A tile's Data.X is its row and Data.Y its column. The result is null for a cell outside the
  // grid, and TapTile and PicturesAt dereference it, so they need a cell that exists.
  EditorTile* Tile(int row, int column) const {
    for (EditorTile* tile : editor->listTiles)
      if (tile->Data.X == row && tile->Data.Y == column) return tile;
    return nullptr;
  }
  static Vec2 ScreenOf(const eng::Component& component) {
    return eng::UiCanvas::LocalToScreen(component.GetNode(), {0.0f, 0.0f});
  }
  // Scrolls the palette until the entry is in view, then taps it.
  void Pick(const std::string& key) {
    // at() throws for a key the palette does not have, so a mistyped key cannot pass unnoticed.
    const EditorBall& ball = *editor->editorBalls.at(key);
    const auto& entries = editor::PaletteEntries();
    // The scroll position runs from 0 at the first entry to 1 at the last. With 27 entries, index
    // 13 scrolls to 13 / 26 = 0.5.
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (editor::PaletteKey(entries[i].type, entries[i].color) == key)
        editor->ballScroll->SetNormalizedPosition(
            {static_cast<float>(i) / static_cast<float>(entries.size() - 1), 0.0f});
    // The step comes between scrolling and ScreenOf, so that the tap goes to where the ball is
    // after the scroll.
    engine.Steps(1);
    Tap(ScreenOf(ball));
    // A failed ASSERT returns from Pick alone; the calling test runs on with its failure recorded.
    ASSERT_EQ(editor->CurrentEditorBall, &ball) << key;
  }
  void TapTile(int row, int column) { Tap(ScreenOf(*Tile(row, column))); }
  // Sets a field as typing into it would.
  static void Type(eng::TextField* field, const std::string& text) { field->SetText(text); }
  // The bubble pictures drawn over the cell, in draw order.
  std::vector<std::string> PicturesAt(int row, int column) {
    // Draws first, so that the log shows the cell as it is now and not as it was before the last
    // tap.
    Frame();
    std::vector<std::string> names;
    const Vec2 centre = ScreenOf(*Tile(row, column));
    // Screen positions run up from the bottom, while drawn items are measured in pixel rows down
    // from the top of the 1280-high screen: a y of 1000 is pixel row 280.
    const Vec2 pixel{centre.x, 1280.0f - centre.y};
    // The prefix keeps slots and other interface pictures out. An item counts when its rectangle,
    // edges included, covers the cell's centre.
    for (const eng::DrawnItem& item : log.Items())
      if (item.name.starts_with("bubble/") && item.min.x <= pixel.x && pixel.x <= item.max.x &&
          item.min.y <= pixel.y && pixel.y <= item.max.y)
        names.push_back(item.name);
    return names;
  }
  // The bubble drawn over the cell, or empty.
  std::string PictureAt(int row, int column) {
    const std::vector<std::string> names = PicturesAt(row, column);
    // The front of the list is the lowest picture, so an iced cell answers with its ball and not
    // with the shell.
    return names.empty() ? std::string() : names.front();
  }
  bool Shows(std::string_view text) {
    Frame();
    return log.FindText(text) != nullptr;
  }
  // The engine runs 120 steps a second; adding 0.5 before the cast rounds to the nearest step.
  void RunFor(float seconds) { engine.Steps(static_cast<int>(seconds * 120.0f + 0.5f)); }

  ScopedDataFolder folder;
  eng::DrawLog log;
  MapEditor* editor = nullptr;
};

TEST(MapEditorTest, StartsWithItsValuesInItsFields) {
  EditorScene s(kMapEditorScene);
  ASSERT_NE(s.editor, nullptr);
  EXPECT_EQ(s.editor->inpRows->Text(), "18");
  EXPECT_EQ(s.editor->inpColumns->Text(), "11");
  EXPECT_EQ(s.editor->inpLevel->Text(), "1");
  EXPECT_EQ(s.editor->inpTotalBalls->Text(), "90");
  // 18 rows are 9 even ones of 11 cells and 9 odd ones of 10, 189 tiles together.
  EXPECT_EQ(s.editor->listTiles.size(), 9u * 11u + 9u * 10u);
  EXPECT_TRUE(s.Shows("Level editor"));
}

TEST(MapEditorTest, PaintingACellTwiceWithOneEntryClearsIt) {
  EditorScene s(kMapEditorScene);
  s.Pick("Color1");
  s.TapTile(0, 3);
  EXPECT_EQ(s.PictureAt(0, 3), "bubble/Red");
  // The tile's values are its ID, its colour, its row and its column; 13 with colour 1 is what the
  // entry Color1 paints.
  EXPECT_EQ(s.Tile(0, 3)->Data, (XMLTile{13, 1, 0, 3}));
  s.TapTile(0, 3);
  EXPECT_EQ(s.PictureAt(0, 3), "");
  EXPECT_TRUE(s.Tile(0, 3)->IsEmpty());
  // Another entry over a painted cell replaces it.
  s.TapTile(0, 3);
  // The cell is red again at this point. A different entry must replace the ball in a single tap,
  // where the same entry would only clear it.
  s.Pick("Brick0");
  s.TapTile(0, 3);
  EXPECT_EQ(s.PictureAt(0, 3), "bubble/Brick");
}

TEST(MapEditorTest, ADragAcrossARowPaintsEveryCellOnce) {
  EditorScene s(kMapEditorScene);
  s.Pick("ColorIce4");
  s.TapTile(2, 4);  // painted before the stroke: the drag clears it, once
  // The pointer passes over each tile in several moves. A cell that toggled at every move would
  // flicker between painted and clear, so the stroke may change each cell just once; column 4
  // shows this for clearing, the others for painting.
  s.Drag(EditorScene::ScreenOf(*s.Tile(2, 0)), EditorScene::ScreenOf(*s.Tile(2, 10)), 60);
  for (int column = 0; column < 11; ++column) {
    const std::vector<std::string> iced = {"bubble/Green", "bubble/ColorIce/shell"};
    EXPECT_EQ(s.PicturesAt(2, column), column == 4 ? std::vector<std::string>{} : iced) << column;
    // 21 is the ID that ColorIce4 paints, and -1 marks an empty tile.
    EXPECT_EQ(s.Tile(2, column)->Data.ID, column == 4 ? -1 : 21) << column;
  }
  // Letting go ends the stroke, so later pointer moves paint nothing.
  EXPECT_FALSE(s.editor->IsSpawning);
  // The cells of the rows above and below do not get painted by a stroke along row 2.
  EXPECT_TRUE(s.Tile(1, 5)->IsEmpty());
  EXPECT_TRUE(s.Tile(3, 5)->IsEmpty());
}

TEST(MapEditorTest, SavingWithLevelZeroOrANumberOutOfRangeWritesNothing) {
  EditorScene s(kMapEditorScene);
  s.Pick("Color2");
  s.TapTile(0, 0);
  EditorScene::Type(s.editor->inpLevel, "0");
  s.Tap(EditorScene::ScreenOf(*s.editor->GetNode().Find("Save")->GetComponent<eng::Button>()));
  // Gives the popup time to open before its text is looked for.
  s.RunFor(1.0f);
  EXPECT_TRUE(s.Shows("Level not set...")) << "the popup says why";
  s.editor->popUp->btnOK->Press();
  s.RunFor(1.0f);
  // The two fail at different places. The field takes -4 as a number and SaveLevel refuses it.
  // 100000 is not taken, so currentLevel is still -4 and the second save gives the same message.
  for (const char* text : {"-4", "100000"}) {
    EditorScene::Type(s.editor->inpLevel, text);
    s.editor->SaveLevel();
    s.RunFor(1.0f);
    EXPECT_TRUE(s.Shows("Level numbers run from 1 to 99999")) << text;
    s.editor->popUp->btnOK->Press();
    s.RunFor(1.0f);
  }
  // Text that is no number leaves the last number in place.
  EditorScene::Type(s.editor->inpLevel, "../../etc");
  EXPECT_EQ(s.editor->currentLevel, -4);  // 100000 was out of range too
  // The folder itself must be absent too: the number is checked before any directory is made.
  EXPECT_FALSE(fs::exists(eng::DataPath("Resources")));
}

TEST(MapEditorTest, ALoadedLevelSavedAgainWritesTheSameTiles) {
  EditorScene s(kMapEditorScene);
  const LevelLoad shipped = XMLLevel::LoadFromResources(LevelResourcePath(3));
  ASSERT_TRUE(shipped);
  EditorScene::Type(s.editor->inpLevel, "3");
  s.editor->LoadCurrentLevelData();
  s.RunFor(1.0f);
  EXPECT_TRUE(s.Shows("Load data for Level 3 ?"));
  s.editor->popUp->btnYes->Press();
  s.RunFor(1.0f);
  // Compares whole vectors, so the grid must give back the tiles in the file's order as well as
  // with the same values.
  EXPECT_EQ(s.editor->GridTiles(), shipped.level->Tiles);
  EXPECT_EQ(s.editor->inpRows->Text(), std::to_string(shipped.level->Rows));
  s.editor->SaveLevel();
  s.RunFor(1.0f);
  EXPECT_TRUE(s.Shows("Level3 saved successfully!"));
  // Reads from the data folder, where the editor saves, and no longer from the shipped resources.
  const LevelLoad saved = XMLLevel::Load(LevelDataFilePath(3));
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved.level, *shipped.level);
  // Loading the saved file and saving again changes no byte.
  const std::string first = ReadFile(LevelDataFilePath(3));
  // LoadLevel loads at once; the question whether to load belongs to LoadCurrentLevelData.
  s.editor->LoadLevel(3);
  s.editor->SaveLevel();
  s.RunFor(1.0f);
  EXPECT_EQ(ReadFile(LevelDataFilePath(3)), first);
  EXPECT_EQ(first, WriteLevelDocument(*shipped.level));
}

TEST(MapEditorTest, TestPlayPlaysTheFileJustSavedInTheGame) {
  EditorScene s(kMapEditorScene);
  EditorScene::Type(s.editor->inpRows, "3");
  // Rebuilds the grid with the typed number of rows, so it has to come before any painting and
  // before tiles are looked up.
  s.editor->SetUpTileMap();
  EditorScene::Type(s.editor->inpLevel, "12");
  EditorScene::Type(s.editor->inpTotalBalls, "15");
  // Thresholds of 100, 200 and 300: left at 0, they would make the level unplayable and keep the
  // game from starting.
  for (int i = 0; i < 3; ++i) EditorScene::Type(s.editor->inpRatings[i], std::to_string(100 * (i + 1)));
  s.Pick("Color5");
  s.Drag(EditorScene::ScreenOf(*s.Tile(0, 0)), EditorScene::ScreenOf(*s.Tile(0, 5)), 30);
  // A copy, taken while the editor scene is still active, to compare with what the game loads.
  const std::vector<XMLTile> painted = s.editor->GridTiles();
  // The drag ran from column 0 to column 5, both ends included.
  ASSERT_EQ(painted.size(), 6u);
  s.Tap(EditorScene::ScreenOf(*s.editor->GetNode().Find("Play")->GetComponent<eng::Button>()));
  s.RunFor(1.0f);  // the scene switcher's cover comes and goes
  ASSERT_EQ(s.engine.ActiveSceneName(), kGameScene);
  ASSERT_NE(GameController::instance(), nullptr);
  const XMLLevel* played = GameController::instance()->CurrentLevelData();
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->Tiles, painted);
  EXPECT_EQ(played->TotalBalls, 15);
  EXPECT_EQ(played->Rows, 3);
  // The typed level number names the file: playing saves level 12 first.
  EXPECT_TRUE(fs::is_regular_file(LevelDataFilePath(12)));
}

TEST(MapEditorTest, TestPlayOfALevelThatCannotBePlayedSaysWhy) {
  EditorScene s(kMapEditorScene);
  s.Pick("Color1");
  s.TapTile(0, 0);
  s.editor->OnPlayTestGame();  // star thresholds still 0
  s.RunFor(1.0f);
  EXPECT_EQ(s.engine.ActiveSceneName(), kMapEditorScene);
  // The refusal names the rule that failed and its value, and the editor stays open so that the
  // author can mend it.
  EXPECT_TRUE(s.Shows("third rating score is 0; it must be above 0"));
}

TEST(MapEditorTest, ShowingStopsAtATileThePaletteLacks) {
  EditorScene s(kMapEditorScene);
  // A colour bubble without a colour is no palette entry: the tiles after it are not shown either.
  s.editor->SetLevelByData({{13, 1, 0, 0}, {13, 0, 0, 2}, {2, 0, 1, 0}});
  EXPECT_EQ(s.PictureAt(0, 0), "bubble/Red");
  EXPECT_EQ(s.PictureAt(0, 2), "");
  EXPECT_EQ(s.PictureAt(1, 0), "");
  // Reading the grid back gives just the tiles before the unknown one, so the rest of the data is
  // not kept anywhere in the grid.
  EXPECT_EQ(s.editor->GridTiles(), (std::vector<XMLTile>{{13, 1, 0, 0}}));
}

TEST(MapEditorTest, MinusStopsAtOne) {
  EditorScene s(kMapEditorScene);
  // The level starts at 1, so this press is already at the lower limit.
  s.editor->OnLevelMinus();
  EXPECT_EQ(s.editor->inpLevel->Text(), "1");
  s.editor->OnLevelPlus();
  EXPECT_EQ(s.editor->currentLevel, 2);
  // Typing sets totalBalls to the limit directly, which saves pressing minus 89 times from 90.
  EditorScene::Type(s.editor->inpTotalBalls, "1");
  s.editor->OnTotalBallsMinus();
  EXPECT_EQ(s.editor->totalBalls, 1);
}

TEST(MapEditorTest, TheBackKeyClosesThePopupFirstThenLeaves) {
  EditorScene s(kMapEditorScene);
  EditorScene::Type(s.editor->inpLevel, "0");
  s.editor->SaveLevel();
  s.RunFor(1.0f);
  // The key arrives in the next step. The first press is used up by the open popup, so the scene
  // stays; the second finds no popup and leaves.
  s.Input().ScheduleBack(s.Next());
  s.RunFor(1.0f);
  EXPECT_EQ(s.engine.ActiveSceneName(), kMapEditorScene);
  EXPECT_FALSE(s.Shows("Level not set..."));
  s.Input().ScheduleBack(s.Next());
  s.RunFor(1.0f);
  // No start-up scene is registered here: back goes to the level map.
  EXPECT_EQ(s.engine.ActiveSceneName(), kMapScene);
}

TEST(PatternEditorTest, SavesAndLoadsPatternFilesBelowTheDataFolder) {
  EditorScene s(kPatternEditorScene);
  EXPECT_EQ(s.editor->inpRows->Text(), "6");
  // Six rows make 33 + 30 = 63 tiles.
  EXPECT_EQ(s.editor->listTiles.size(), 3u * 11u + 3u * 10u);
  s.Pick("Target0");
  // Row 5 is odd and has ten cells, so column 9 is its last one and this is the grid's bottom
  // right corner.
  s.TapTile(5, 9);
  EditorScene::Type(s.editor->inpLevel, "21");
  s.editor->SaveLevel();
  s.RunFor(1.0f);
  EXPECT_TRUE(s.Shows("Pattern21 saved successfully!"));
  const fs::path file = eng::DataPath("Resources/Patterns/Pattern21.xml");
  const LevelLoad saved = XMLLevel::Load(file.string());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved.level->Tiles, (std::vector<XMLTile>{{0, 0, 5, 9}}));
  // Pattern numbers start at 1; a lower number has no file path.
  EXPECT_EQ(s.editor->FilePath(0), "");
  EXPECT_EQ(s.editor->FilePath(-1), "");
  // Back from here leads to the level generator, not to the level map.
  s.editor->OnBack();
  s.RunFor(1.0f);
  EXPECT_EQ(s.engine.ActiveSceneName(), kGenLevelEditorScene);
}

TEST(GenLevelEditorTest, StacksPatternsOfTheDataFolderIntoTheGrid) {
  EditorScene s(kGenLevelEditorScene);
  auto* gen = dynamic_cast<GenLevelEditor*>(s.editor);
  ASSERT_NE(gen, nullptr);
  gen->OnPatternMinus();
  // One press takes the starting 10 to 9. Twenty more would pass zero, but the count stops at 1
  // and the field follows it.
  EXPECT_EQ(gen->numPatternGenRandom, 9);
  for (int i = 0; i < 20; ++i) gen->OnPatternMinus();
  EXPECT_EQ(gen->numPatternGenRandom, 1);
  EXPECT_EQ(gen->inpNumPatternGenRandom->Text(), "1");

  const fs::path patterns = eng::DataPath("Resources/Patterns");
  fs::create_directories(patterns);
  fs::copy_file(HEXPOP_FIXTURES "/patterns/Pattern21.xml", patterns / "Pattern1.xml");
  // With one pattern to choose from, the random choice can only be Pattern1, which makes the cells
  // checked below certain.
  gen->numPattern = 1;
  EditorScene::Type(gen->inpNumPatternGenRandom, "2");
  gen->GenLevel();
  // Two patterns of six rows each.
  EXPECT_EQ(gen->inpRows->Text(), "12");
  EXPECT_EQ(gen->inpRatings[2]->Text(), "6000");
  // Rows 6 to 11 belong to the second copy: (6, 10) is its row 0 and (11, 5) its row 5. Six is
  // even, so stacking keeps odd rows odd and the cells fit the hex grid.
  EXPECT_EQ(s.PictureAt(6, 10), "bubble/Blue");
  EXPECT_EQ(s.PictureAt(11, 5), "bubble/Green");
}

TEST(GenLevelEditorTest, MakesLevels201To300FromPatterns21To40) {
  EditorScene s(kGenLevelEditorScene);
  auto* gen = dynamic_cast<GenLevelEditor*>(s.editor);
  ASSERT_NE(gen, nullptr);
  const fs::path patterns = eng::DataPath("Resources/Patterns");
  fs::create_directories(patterns);
  // Three fixtures stand behind all twenty files: 21 + n % 3 gives 21 for n = 21, 22 for 22, 23
  // for 23 and 21 again for 24.
  for (int n = 21; n <= 40; ++n)
    fs::copy_file(HEXPOP_FIXTURES "/patterns/Pattern" + std::to_string(21 + n % 3) + ".xml",
                  patterns / ("Pattern" + std::to_string(n) + ".xml"));
  s.Tap(EditorScene::ScreenOf(*gen->GetNode().Find("Make Batch")->GetComponent<eng::Button>()));
  s.RunFor(1.0f);
  EXPECT_TRUE(s.Shows("100 of 100 levels written"));
  // The first, a middle and the last level of the batch must all load and be playable.
  for (int level : {201, 250, 300}) {
    const LevelLoad load = XMLLevel::Load(LevelDataFilePath(level));
    ASSERT_TRUE(load) << level;
    EXPECT_EQ(CheckPlayable(*load.level, "generated"), std::nullopt);
  }
  // The neighbours on either side show that the batch keeps to its range at both ends.
  EXPECT_FALSE(fs::exists(LevelDataFilePath(200)));
  EXPECT_FALSE(fs::exists(LevelDataFilePath(301)));
}

}  // namespace
