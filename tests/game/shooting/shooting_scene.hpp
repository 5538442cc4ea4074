#pragma once
// Levels drawn as rows of letters, and a harness that plays them through the touch pad.
//   R B Y G C O P  a colour bubble      I  an iron bubble      F  a fire bubble      .  empty
// Even rows have 11 cells, odd rows 10; spaces are ignored.
#include <string>
#include <vector>

#include "board/bubble_types.hpp"
#include "bubbles/bubble_controller.hpp"
#include "game/game_harness.hpp"
#include "game/game_scene_fixture.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/touch_pad.hpp"

namespace shooting_test {

inline BubbleColor ColorOf(char letter) {
  switch (letter) {
    case 'R':
      return BubbleColor::Red;
    case 'B':
      return BubbleColor::Blue;
    case 'Y':
      return BubbleColor::Yellow;
    case 'G':
      return BubbleColor::Green;
    case 'C':
      return BubbleColor::Cyan;
    case 'O':
      return BubbleColor::Orange;
    case 'P':
      return BubbleColor::Purple;
    default:
      return BubbleColor::None;
  }
}

inline std::string LevelText(const std::vector<std::string>& rows, int shots, int levelRows = 0,
                             std::vector<int> stars = {1000, 2000, 3000}) {
  std::string tiles;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    int column = 0;
    for (char letter : rows[r]) {
      if (letter == ' ') continue;
      const BubbleColor color = ColorOf(letter);
      const int id = letter == 'I'   ? static_cast<int>(BubbleType::Iron)
                     : letter == 'F' ? static_cast<int>(BubbleType::Fire)
                                     : static_cast<int>(BubbleType::Color);
      if (color != BubbleColor::None || letter == 'I' || letter == 'F')
        tiles += "<Tile><ID>" + std::to_string(id) + "</ID><Color>" +
                 std::to_string(static_cast<int>(color)) + "</Color><X>" + std::to_string(r) + "</X><Y>" +
                 std::to_string(column) + "</Y></Tile>";
      ++column;
    }
  }
  const int height = levelRows > 0 ? levelRows : static_cast<int>(rows.size());
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Level><Rows>" + std::to_string(height) +
         "</Rows><Columns>11</Columns><TotalBalls>" + std::to_string(shots) +
         "</TotalBalls><RatingScores><RatingScores>" + std::to_string(stars[0]) +
         "</RatingScores><RatingScores>" + std::to_string(stars[1]) + "</RatingScores><RatingScores>" +
         std::to_string(stars[2]) + "</RatingScores></RatingScores><Tiles>" + tiles + "</Tiles></Level>";
}

// The game scene of game_test::GameScene, played through the touch pad.
class ShootingScene : public game_test::GameScene {
 protected:
  void Open(const std::vector<std::string>& rows, int shots, std::uint64_t seed = 7, int levelRows = 0) {
    harness.OpenText(LevelText(rows, shots, levelRows), {1, seed});
    ASSERT_TRUE(harness.WaitForStage()) << "the stage comes into view";
  }
  CannonController& Cannon() { return *CannonController::Instance(); }
  BubbleController& Bubbles() { return *harness.BoardController(); }

  // Waits until the cannon has a ball loaded and may fire.
  bool WaitReady(int maxSteps = 600) {
    return harness.RunUntil(
        [this] {
          CannonController& c = Cannon();
          return c.GetBubble(0) && c.isPrepareBallDone && !c.isSwitching && c.canShoot;
        },
        maxSteps);
  }
  // Makes the loaded ball this colour (the cannon picks colours that a straight shot can use;
  // a test wants a given one).
  void Load(BubbleColor color) {
    harness.Controller()->LoadColorForTest(color);
    if (BaseBubble* ball = Cannon().GetBubble(0)) ball->SetColor(color);
  }
  // The board as the rules hold it, in the harness's form.
  std::vector<HarnessBubble> RulesBoard() {
    std::vector<HarnessBubble> out;
    for (const LevelRules::Placed& b : harness.Controller()->Rules()->Bubbles())
      out.push_back({b.cell.row, b.cell.column, b.type, b.color});
    return out;
  }
  // A tap on the touch pad that aims at `angle` (0 up, positive to the left) and fires.
  void Fire(float angle) { harness.Tap(TouchPad::ScreenPointForAngle(angle)); }
  // Steps until the end-of-turn check that follows the next shot is done, or the level ended.
  bool WaitSettled(int maxSteps = 2400) {
    const long long before = Cannon().checkedTurns;
    return harness.RunUntil(
        [this, before] {
          return Cannon().checkedTurns > before || harness.Rules().state != GameState::Playing;
        },
        maxSteps);
  }
  // Loads `color`, fires at `angle` and waits for the turn to settle.
  bool Shoot(float angle, BubbleColor color) {
    if (!WaitReady()) return false;
    Load(color);
    Fire(angle);
    return WaitSettled();
  }
};

}  // namespace shooting_test
