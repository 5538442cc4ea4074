/*
 * Turns a stopped ball, or an effect from elsewhere, into timed reactions that act on the level
 * through ActiveBoard. Reactions are closures queued with At; none of them runs before Resolve
 * takes them in time order, and each may queue more, which is how one bubble sets off the next. A
 * bubble that goes off is spent first and popped when its effect ends, so the live check in SetOff
 * stops two bombs from setting each other off forever. The closures and the warp list hold plain
 * bubble pointers, so a bubble must stay in memory for as long as either refers to it.
 */
#include "rules/kinds/active_reactions.hpp"

#include <algorithm>

#include "board/bubble_matrix_controller_helper.hpp"
#include "board/rules_random.hpp"

namespace {
using T = ActiveTiming;

// The standard heap keeps its greatest element in front, so ordering by "later" puts the earliest
// reaction there. Equal times fall back to the queueing order, which a heap alone would not keep.
bool Later(const auto& a, const auto& b) { return a.time != b.time ? a.time > b.time : a.order > b.order; }

// Relies on the order of the enumerators: Color and everything declared after it counts as
// shootable.
bool IsShootable(BubbleType type) { return static_cast<int>(type) >= static_cast<int>(BubbleType::Color); }

int RangeOf(BubbleType bomb) {
  return bomb == BubbleType::BombH3 ? ActiveReactions::kBombRange3 : ActiveReactions::kBombRange;
}
}  // namespace

bool ActiveReactions::Reacts(BubbleType type) {
  switch (type) {
    case BubbleType::Fire:
    case BubbleType::Lightning:
    case BubbleType::BombH:
    case BubbleType::BombH3:
    case BubbleType::Plus3:
    case BubbleType::RainbowFlower:
      return true;
    default:
      return false;
  }
}

// The flower is left out because its bloom needs a ball's colour; caught by an effect, it pops
// like an ordinary bubble.
bool ActiveReactions::GoesOff(BubbleType type) { return Reacts(type) && type != BubbleType::RainbowFlower; }

BoardPoint ActiveReactions::PointOf(Cell cell) const {
  const BoardVec3 p = BubbleMatrixControllerHelper::PositionForCell(cell, m_board.BoardGeometry());
  return {p.x, p.y};
}

void ActiveReactions::At(float time, std::function<void()> run) {
  m_queue.push_back({time, m_order++, std::move(run)});
  std::push_heap(m_queue.begin(), m_queue.end(), Later<Pending, Pending>);
}

// A reaction due exactly at `until` still runs; later ones stay queued for another call.
void ActiveReactions::Resolve(float until) {
  while (!m_queue.empty() && m_queue.front().time <= until) {
    std::pop_heap(m_queue.begin(), m_queue.end(), Later<Pending, Pending>);
    // The entry is moved out and removed before it runs, because running it may push to the queue
    // and reallocate the storage it sat in.
    Pending next = std::move(m_queue.back());
    m_queue.pop_back();
    m_board.HoldTurn(next.time);
    next.run();
  }
}

// --- set-up

void ActiveReactions::AddTile(BoardBubble& bubble) {
  const BubbleType type = bubble.GetDataType();
  if (type == BubbleType::Target) {
    ++m_targetsLeft;
    // The total is the highest count reached during set-up, so it stays put when TargetFreed
    // lowers the number left.
    m_targetsTotal = std::max(m_targetsTotal, m_targetsLeft);
  } else if (type == BubbleType::Warp) {
    m_warps.push_back(&bubble);
  } else if (type == BubbleType::Color || type == BubbleType::ColorIce) {
    // Each colour is listed once, so a draw does not favour the colours with more tiles.
    if (std::find(m_colorsOnStage.begin(), m_colorsOnStage.end(), bubble.GetColor()) == m_colorsOnStage.end())
      m_colorsOnStage.push_back(bubble.GetColor());
  }
}

void ActiveReactions::FinishSetUp() {
  // A warp bubble takes a colour of the level once all of them are known, and is then an
  // ordinary colour bubble that changes after every shot; the first change comes at once.
  for (BoardBubble* warp : m_warps) {
    warp->SetType(BubbleType::Color);
    warp->SetColor(ColorOnStage());
  }
  AfterShot();
}

BubbleColor ActiveReactions::ColorOnStage() {
  eng::Random& random = m_board.Stream();
  if (m_colorsOnStage.empty()) return RandomRulesColor(random, false);
  return m_colorsOnStage[static_cast<std::size_t>(random.Range(0, static_cast<int>(m_colorsOnStage.size())))];
}

void ActiveReactions::AfterShot() {
  // Warps that are gone or spent leave the list first, so they are neither recoloured nor
  // announced and use up no random draws.
  std::erase_if(m_warps, [&](const BoardBubble* warp) { return !m_board.IsLive(*warp); });
  for (BoardBubble* warp : m_warps) Recolor(*warp);
}

void ActiveReactions::Recolor(BoardBubble& warp) {
  // It looks for a colour it does not have; when the level has one colour it keeps it.
  BubbleColor color = warp.GetColor();
  // The number of draws taken from the rules' stream varies: it stops at the first different
  // colour, but a level with a single colour spends all of them.
  for (int draw = 0; draw < kWarpDraws; ++draw) {
    color = ColorOnStage();
    if (color != warp.GetColor()) break;
  }
  warp.SetColor(color);
  m_board.Publish(events::WarpRecolored{warp.GetMatrixPos(), color});
}

// --- the shot

void ActiveReactions::BallPassed(BoardBubble& bubble, float time) {
  if (bubble.GetDataType() != BubbleType::Target || !m_board.IsLive(bubble)) return;
  m_board.Pop(bubble, time, 0.0f);
}

bool ActiveReactions::BallStopped(const std::vector<BoardBubble*>& neighbors, BoardBubble& ball, float time) {
  const BubbleType ballType = ball.GetDataType();
  const BubbleColor ballColor = ball.GetColor();
  bool taken = false;
  for (BoardBubble* neighbor : neighbors) {
    if (!m_board.IsLive(*neighbor) || !Reacts(neighbor->GetDataType())) continue;
    if (!IsShootable(ballType)) continue;
    taken = true;
    // The ball's type and colour are captured by value because this runs later, when the ball has
    // been consumed. The neighbour is checked again since a reaction that ran earlier may have
    // taken it.
    At(time, [this, neighbor, ballType, ballColor, time] {
      if (m_board.IsLive(*neighbor)) Hit(*neighbor, ballType, ballColor, time);
    });
  }
  if (taken) m_board.ConsumeBall(ball, time);
  return taken;
}

void ActiveReactions::Hit(BoardBubble& bubble, BubbleType ballType, BubbleColor ballColor, float time) {
  // A special ball only takes the flower itself; a colour ball takes its whole colour.
  if (bubble.GetDataType() == BubbleType::RainbowFlower)
    Bloom(bubble, ballType == BubbleType::Color ? ballColor : BubbleColor::None, time);
  else
    SetOff(bubble, time);
}

void ActiveReactions::TargetFreed(BoardBubble& target, float time, bool checkConnections) {
  --m_targetsLeft;
  const Cell cell = target.GetMatrixPos();
  m_board.Publish(events::TargetFreed{cell, PointOf(cell), std::max(m_targetsLeft, 0), m_targetsTotal, time});
  // Its creature is on its way to the counter after its pulse.
  m_board.HoldTurn(time + T::kPulse + T::kFlightWait);
  // With a release at 1.0, what it held is checked at 1.4 and the turn is held until 1.65. A
  // target that is already falling needs no such check.
  if (checkConnections)
    At(time + T::kPulse, [this, cell, time] { m_board.DropCutOff(cell, time + T::kPulse); });
}

// --- effects

void ActiveReactions::PopAndLetFall(BoardBubble& bubble, float time, float scoreDelay) {
  const Cell cell = bubble.GetMatrixPos();
  // Read before the pop, so the choice below does not depend on the state Pop leaves the bubble
  // in.
  const bool target = bubble.GetDataType() == BubbleType::Target;
  m_board.Pop(bubble, time, scoreDelay);
  // A freed target lets go of what it held after its pulse; a popped bubble once it has faded.
  if (!target) At(time + T::kFade, [this, cell, time] { m_board.DropCutOff(cell, time + T::kFade); });
}

void ActiveReactions::SetOff(BoardBubble& bubble, float time) {
  if (!m_board.IsLive(bubble)) return;
  switch (bubble.GetDataType()) {
    case BubbleType::Fire:
      StartBlade(bubble, time);
      break;
    case BubbleType::Lightning:
      ShakeLightning(bubble, time);
      break;
    case BubbleType::BombH:
    case BubbleType::BombH3:
      ShakeBomb(bubble, time);
      break;
    case BubbleType::Plus3:
      GiveShots(bubble, time);
      break;
    default:
      break;
  }
}

// The answer depends on the kind alone: a bubble that has already gone off still gives true, so
// the caller leaves it to finish its own effect.
bool ActiveReactions::SetOffByEffect(BoardBubble& bubble, float time) {
  if (!GoesOff(bubble.GetDataType())) return false;
  SetOff(bubble, time);
  return true;
}

void ActiveReactions::Strike(BoardBubble& bubble, float time, float scoreDelay) {
  // An active bubble that is already spent also takes this branch, where SetOff ignores it, so it
  // is not popped before its effect ends.
  if (GoesOff(bubble.GetDataType())) {
    SetOff(bubble, time);
  } else if (m_board.IsLive(bubble)) {
    PopAndLetFall(bubble, time, scoreDelay);
  }
}

void ActiveReactions::StartBlade(BoardBubble& fire, float time) {
  m_board.Spend(fire);
  // The blade climbs the column, zig-zagging with the rows, until it has passed the top of the
  // view; it acts on the first cell above the top and stops there.
  const Cell from = fire.GetMatrixPos();
  int steps = 0;
  // Counts the cells from the fire's own up to the last one in view, which equals the moves
  // ClimbBlade makes. With the fire in row 10 and row 8 the last in view, that is 3 steps,
  // striking rows 9, 8 and 7 at 0.2, 0.4 and 0.6 s.
  for (Cell cell = from; PointOf(cell).y <= m_board.ViewTop(); cell.row -= 1) ++steps;
  m_board.Publish(events::BladeFlight{from, PointOf(from), steps, time});
  ClimbBlade(fire, from, from, time);
}

void ActiveReactions::ClimbBlade(BoardBubble& fire, Cell from, Cell cell, float time) {
  // The fire holds its cell for the whole climb and pops only here. One that starts above the view
  // pops at once, with no steps.
  if (PointOf(cell).y > m_board.ViewTop()) {
    PopAndLetFall(fire, time, 0.0f);
    return;
  }
  const Cell next{cell.row - 1, cell.column};
  const float arrival = time + T::kBladeStep;
  // Only the next step is queued, so other reactions due meanwhile run in between and the blade
  // meets the board as they left it.
  At(arrival, [this, &fire, from, next, arrival] {
    if (BoardBubble* hit = m_board.Board().GetBubble(next.row, next.column); hit && hit != &fire)
      Strike(*hit, arrival, 0.0f);
    ClimbBlade(fire, from, next, arrival);
  });
}

void ActiveReactions::ShakeLightning(BoardBubble& lightning, float time) {
  m_board.Spend(lightning);
  const Cell cell = lightning.GetMatrixPos();
  m_board.Publish(events::LightningRow{cell, PointOf(cell), time});
  const float strike = time + T::kLightningShake;
  At(strike, [this, &lightning, cell, strike] {
    PopAndLetFall(lightning, strike, 0.0f);
    // The whole row, left to right, whether in view or not.
    const std::vector<BoardBubble*> row = m_board.Board().GetBubbleRow(cell.row);
    for (std::size_t i = 0; i < row.size(); ++i)
      Strike(*row[i], strike, static_cast<float>(i) * T::kMemberGap);
  });
}

void ActiveReactions::ShakeBomb(BoardBubble& bomb, float time) {
  m_board.Spend(bomb);
  const Cell cell = bomb.GetMatrixPos();
  const int range = RangeOf(bomb.GetDataType());
  m_board.Publish(events::Blast{cell, PointOf(cell), range, time});
  const float blast = time + T::kBombShake;
  At(blast, [this, &bomb, cell, range, blast] {
    // A bomb caught in this area starts its own shake now, so its blast follows 0.12 s after this
    // one.
    const std::vector<BoardBubble*> area = m_board.Board().GetNeighbors(cell, range);
    for (std::size_t i = 0; i < area.size(); ++i)
      Strike(*area[i], blast, static_cast<float>(i) * T::kMemberGap);
    PopAndLetFall(bomb, blast, 0.0f);
  });
}

void ActiveReactions::GiveShots(BoardBubble& plus3, float time) {
  m_board.Spend(plus3);
  const BoardPoint at = PointOf(plus3.GetMatrixPos());
  m_board.ComboStep(at);
  m_board.AddShots(kPlus3Shots, at, time);
  PopAndLetFall(plus3, time, 0.0f);
}

void ActiveReactions::Bloom(BoardBubble& flower, BubbleColor color, float time) {
  const Cell cell = flower.GetMatrixPos();
  // The flower pops while it still hangs, so it scores.
  PopAndLetFall(flower, time, 0.0f);
  // Without a colour the flower's own pop is the whole effect, and no bloom is announced.
  if (color == BubbleColor::None) return;
  m_board.Publish(events::FlowerBloom{cell, PointOf(cell), color, time});
  std::vector<BoardBubble*> taken;
  for (int row = 0; row <= m_board.Board().FarthestRow(); ++row) {
    for (BoardBubble* b : m_board.Board().GetBubbleRow(row)) {
      const BubbleType type = b->GetDataType();
      const bool colored =
          type == BubbleType::Color || type == BubbleType::ColorIce || type == BubbleType::MagicBrick;
      // Recoloured warps are of type Color by now, so they are taken as well.
      if (colored && b->GetColor() == color && m_board.IsLive(*b) &&
          PointOf(b->GetMatrixPos()).y <= m_board.ViewTop())
        taken.push_back(b);
    }
  }
  // Popping starts only after the search is complete, so it cannot disturb the rows being walked.
  // Scores follow one another: the fourth bubble's shows 0.06 s after the first.
  for (std::size_t i = 0; i < taken.size(); ++i)
    PopAndLetFall(*taken[i], time, static_cast<float>(i) * T::kMemberGap);
}
