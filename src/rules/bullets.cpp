#include "rules/bullets.hpp"

#include <algorithm>

#include "board/bubble_matrix_controller_helper.hpp"

namespace {
using Times = BulletTimes;

BoardPoint PointOf(Cell cell, const BulletBoard& board) {
  const BoardVec3 p = BubbleMatrixControllerHelper::PositionForCell(cell, board.Geometry());
  return {p.x, p.y};
}

void Show(BulletBoard& board, BubbleType type, Cell cell, float delay) {
  board.Present(events::BallEffect{type, cell, PointOf(cell, board)}, delay);
}

void Sound(BulletBoard& board, SoundCue cue, float delay = 0.0f) { board.Present(events::Sound{cue}, delay); }

// The cells of the bubbles within `range` of `cell`, as they are now.
std::vector<Cell> BubblesAround(const BulletBoard& board, Cell cell, int range) {
  std::vector<Cell> cells;
  for (const BoardBubble* b : board.Matrix().GetNeighbors(cell, range)) cells.push_back(b->GetMatrixPos());
  return cells;
}

BulletOutcome Bomb(const BulletLanding& landing, BulletBoard& board) {
  const int range = landing.type == BubbleType::Dynamite ? Times::kDynamiteRange : Times::kBombRange;
  board.SpendBall(0.0f, true);
  if (landing.hit) {
    const Cell cell = *landing.hit;
    const std::vector<Cell> around = BubblesAround(board, cell, range);
    Show(board, landing.type, cell, 0.0f);
    board.Strike(cell, BulletStrike::Burst, 0.0f);
    for (const Cell c : around) board.Strike(c, BulletStrike::Blast, 0.0f);
    board.Loosen(0.0f);
  }
  // At the top border the bomb bursts alone, and is heard all the same.
  Sound(board, landing.type == BubbleType::Dynamite ? SoundCue::Dynamite
               : landing.type == BubbleType::Bomb3  ? SoundCue::TriBomb
                                                    : SoundCue::Bomb);
  return {landing.hit, 0.0f};
}

BulletOutcome Hammer(const BulletLanding& landing, BulletBoard& board) {
  if (!landing.hit) {
    // Nothing to strike: the hammer just goes.
    board.SpendBall(0.0f, false);
    return {};
  }
  const Cell cell = *landing.hit;
  const std::vector<Cell> around = BubblesAround(board, cell, Times::kHammerRange);
  Show(board, BubbleType::Hammer, cell, 0.0f);
  Sound(board, SoundCue::Hammer);
  // The swing lands 0.7 s later: the bubbles drop off rather than burst.
  board.Strike(cell, BulletStrike::Knock, Times::kHammerDelay);
  for (const Cell c : around) board.Strike(c, BulletStrike::KnockAround, Times::kHammerDelay);
  board.Loosen(Times::kHammerDelay);
  board.SpendBall(Times::kHammerDelay, true);
  return {cell, Times::kHammerDelay};
}

bool Allowed(BubbleColor color, const std::vector<BubbleColor>& colors) {
  return colors.empty() || std::find(colors.begin(), colors.end(), color) != colors.end();
}

BulletOutcome Rainbow(const BulletLanding& landing, BulletBoard& board) {
  if (!landing.rest) {
    // Walled in: it bursts where it is rather than take another bubble's cell.
    board.SpendBall(0.0f, true);
    return {};
  }
  const Cell cell = *landing.rest;
  board.SettleBall(cell);
  const std::vector<BubbleColor> colors = RainbowColors(board.LevelNumber());
  const BubbleMatrix& matrix = board.Matrix();
  std::vector<Cell> members;
  bool took = false;
  std::optional<Cell> iron;
  for (BoardBubble* neighbour : matrix.GetNeighbors(cell, 1)) {
    const BubbleType type = neighbour->GetDataType();
    const bool colored =
        type == BubbleType::Color || type == BubbleType::ColorIce || type == BubbleType::MagicBrick;
    if (colored && Allowed(neighbour->GetColor(), colors)) {
      const std::vector<BoardBubble*> cluster = matrix.GetColorCluster(neighbour);
      if (cluster.size() >= 3) {
        took = true;
        // A cluster met from two sides pops once; the ball itself is not one of its members.
        for (const BoardBubble* member : cluster) {
          const Cell c = member->GetMatrixPos();
          if (c != cell && std::find(members.begin(), members.end(), c) == members.end())
            members.push_back(c);
        }
        continue;
      }
    }
    if (type == BubbleType::Iron) iron = neighbour->GetMatrixPos();
  }
  if (!took) {
    if (iron) {
      board.SwallowBall(*iron);
      return {cell, 0.0f};
    }
    // Nothing to complete: it settles into its cell and then goes.
    board.SpendBall(Times::kRainbowSettle, true);
    return {cell, Times::kRainbowSettle};
  }
  board.SpendBall(0.0f, true);
  Show(board, BubbleType::Rainbow, cell, 0.0f);
  for (const Cell c : members) board.Strike(c, BulletStrike::Blast, 0.0f);
  board.Loosen(0.0f);
  Sound(board, SoundCue::Rainbow);
  return {cell, 0.0f};
}

BulletOutcome Spinner(const BulletLanding& landing, BulletBoard& board) {
  if (!landing.hit) {
    board.SpendBall(0.0f, true);
    return {};
  }
  // It cuts the bubble it hit, then climbs one cell at a time (the same column, a row up) and
  // cuts whatever is there, off the board's top or not, until five cells are cut.
  Cell cell = *landing.hit;
  board.Strike(cell, BulletStrike::Burst, 0.0f);
  board.Loosen(0.0f);
  float at = 0.0f;
  for (int n = 1; n < Times::kSpinnerCells; ++n) {
    cell = {cell.row - 1, cell.column};
    Sound(board, SoundCue::Shuriken, at);
    at += Times::kSpinnerStep;
    Show(board, BubbleType::Shuriken, cell, at);
    board.Strike(cell, BulletStrike::Burst, at);
    board.Loosen(at);
  }
  board.SpendBall(at, true);
  return {*landing.hit, at};
}

BulletOutcome Lightning(const BulletLanding& landing, BulletBoard& board) {
  board.SpendBall(0.0f, true);
  // At the top border the bolt runs along the top row.
  const Cell cell = landing.hit.value_or(Cell{0, 0});
  Show(board, BubbleType::LightBullet, {cell.row, 0}, 0.0f);
  if (landing.hit) board.Strike(cell, BulletStrike::Burst, 0.0f);
  Sound(board, SoundCue::LightningBall);
  for (const BoardBubble* b : board.Matrix().GetBubbleRow(cell.row))
    board.Strike(b->GetMatrixPos(), BulletStrike::Sweep, 0.0f);
  board.Loosen(0.0f);
  return {landing.hit, 0.0f};
}
}  // namespace

std::vector<BubbleColor> RainbowColors(int level) {
  using C = BubbleColor;
  if (level <= 25) return {C::Red, C::Orange, C::Green, C::Cyan};
  if (level <= 100) return {C::Red, C::Orange, C::Green, C::Cyan, C::Purple};
  return {};
}

BulletOutcome PlayBullet(const BulletLanding& landing, BulletBoard& board) {
  switch (landing.type) {
    case BubbleType::Bomb:
    case BubbleType::Bomb3:
    case BubbleType::Dynamite:
      return Bomb(landing, board);
    case BubbleType::Hammer:
      return Hammer(landing, board);
    case BubbleType::Rainbow:
      return Rainbow(landing, board);
    case BubbleType::Shuriken:
      return Spinner(landing, board);
    case BubbleType::LightBullet:
      return Lightning(landing, board);
    default:
      board.SpendBall(0.0f, true);
      return {};
  }
}
