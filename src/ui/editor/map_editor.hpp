#pragma once
// The level editor: a palette of bubble kinds, a grid of cells in the board's hexagonal layout
// that the author paints by touching and dragging, fields for rows, columns, level number, shots
// and star thresholds, and loading, saving and test play of the level file below the data folder.
// The pattern editor and the generator are editors of the same kind (see their headers).
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "levels/xml_level.hpp"

namespace eng {
class Node;
class RectTransform;
class ScrollView;
class TextField;
class Toggle;
}  // namespace eng

class EditorBall;
class EditorTile;
class SimplePopup;

inline constexpr const char* kMapEditorScene = "MapEditor";
inline constexpr const char* kPatternEditorScene = "PatternEditor";
inline constexpr const char* kGenLevelEditorScene = "GenLevelEditor";
// The editors go back to the preload scene by its short name, kPreloadSceneShort
// (ui/flow/scene_names.hpp), or to the level map when the run has none.

class MapEditor : public eng::Component {
 public:
  // Interface units between cell centres: 11 columns fill the portrait screen's width.
  static constexpr int kCellSize = 60;
  // Above this, a grid would be too large to build; the level file format's own bounds.
  static constexpr int kMaxRows = 200;
  static constexpr int kMaxColumns = 64;

  MapEditor();
  ~MapEditor() override;
  static MapEditor* Instance() { return s_instance; }

  // --- scene values (built by BuildEditorScene)
  int cellSize = kCellSize;
  eng::Toggle* hexGrid = nullptr;
  eng::TextField* inpRows = nullptr;
  eng::TextField* inpColumns = nullptr;
  eng::TextField* inpLevel = nullptr;
  eng::TextField* inpTotalBalls = nullptr;
  std::array<eng::TextField*, 3> inpRatings{};
  eng::Node* gridBalls = nullptr;
  eng::ScrollView* ballScroll = nullptr;
  SimplePopup* popUp = nullptr;
  eng::RectTransform* spawnField = nullptr;
  eng::ScrollView* tileScroll = nullptr;

  // --- the level being edited
  int rows = 18;
  int columns = 11;
  bool isHexGrid = true;
  int currentLevel = 1;
  int totalBalls = 90;
  std::array<int, 3> ratingScores{};
  std::vector<XMLTile> listXMLTiles;
  std::vector<EditorTile*> listTiles;  // row-major
  std::map<std::string, EditorBall*> editorBalls;
  EditorBall* CurrentEditorBall = nullptr;
  bool IsSpawning = false;

  // Empties the grid and lays out rows x columns empty cells.
  void SetUpTileMap();
  // Rebuilds the grid and shows `tiles` (row-major, one per cell, inside the grid): a tile out of
  // order, outside the grid or of a kind the palette lacks stops the tiles after it.
  void SetLevelByData(const std::vector<XMLTile>& tiles);
  void SelectBall(EditorBall* ball);
  // Painting: a press starts a stroke on a cell, entering a cell not painted in this stroke
  // paints it, leaving one unmarks it, a release ends the stroke.
  void OnTileDown(EditorTile& tile);
  void OnTileEnter(EditorTile& tile);
  void OnTileExit(EditorTile& tile);
  void OnTileUp();

  void OnLevelPlus();
  void OnLevelMinus();
  void OnTotalBallsPlus();
  void OnTotalBallsMinus();
  // Asks first, then reads the level (or pattern) of the level field's number.
  void LoadCurrentLevelData();
  void LoadLevel(int number);
  // Writes the grid to the file of the level field's number; the popup says how it went.
  void SaveLevel();
  // Saves, then plays the file just saved in the game scene.
  void OnPlayTestGame();
  void OnBack();
  // Clears every cell.
  void OnReset();

  // The tiles the grid holds, row-major (what a save writes).
  std::vector<XMLTile> GridTiles() const;
  XMLLevel CurrentLevel() const;
  // Shows the editor's values in its fields (each field then sets its value again).
  void ShowValues();

  // The file a level (or pattern) number is saved to, below the data folder; `number` is checked
  // to lie in 1..kMaxToolFileNumber before any path is built.
  virtual std::string FilePath(int number) const;
  virtual LevelLoad ReadLevel(int number) const;
  virtual const char* BackScene() const;
  virtual std::string Noun() const { return "Level"; }

 protected:
  void Awake() override;
  void Start() override;
  // The back key leaves the editor when no popup takes it.
  void Update(float deltaTime) override;
  // Rows, columns, level, shots the editor starts with.
  virtual void StartValues();
  void ShowStatus(const std::string& text, bool error);

 private:
  void AttachFields();
  // False, with a message, when the level number cannot name a file.
  bool CheckLevelNumber();
  bool WriteCurrentLevel(std::string& path);

  static inline MapEditor* s_instance = nullptr;
};
