// The shot's path on a board: where it reflects off the walls, where it stops, and the cell it
// takes. Walls' inner faces at x = +-360, the top border's lower face at y = 600, the mouth at
// the bottom; bubbles of radius 30 where each case needs them.
#include <gtest/gtest.h>

#include <cmath>

#include "board/board_fakes.hpp"
#include "rules/shot_path.hpp"

namespace {

constexpr BoardPoint kMouth{0.0f, -480.0f};
constexpr float kBall = 18.0f;
constexpr float kTouch = kBall + 30.0f;
constexpr ShotBounds kBounds{-360.0f, 360.0f, 600.0f};

struct Shot {
  TestBoard board;
  ShotPath Fire(float degreesFromUp, BoardPoint from = kMouth) {
    ShotSetup setup;
    setup.start = from;
    setup.direction = ShotDirection(degreesFromUp + 90.0f);
    setup.bounds = kBounds;
    setup.ballRadius = kBall;
    return TraceShot(setup, board.matrix, board.host.geometry);
  }
  BoardPoint Centre(int row, int column) const {
    const BoardVec3 p = BubbleMatrixControllerHelper::PositionForCell({row, column}, board.host.geometry);
    return {p.x, p.y};
  }
};

float Distance(BoardPoint a, BoardPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

void ExpectNear(BoardPoint actual, BoardPoint expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(ShotPath, StopsAtTheFirstBubbleWhereTheBallTouchesIt) {
  Shot s;
  // (14, 5) sits straight above the mouth; (12, 5) is hidden behind it.
  s.board.Add(14, 5);
  s.board.Add(12, 5);
  const ShotPath path = s.Fire(0.0f);
  ASSERT_EQ(path.stop, ShotStop::Bubble);
  EXPECT_EQ(path.hit, (Cell{14, 5}));
  EXPECT_EQ(path.Bounces(), 0);
  ASSERT_EQ(path.points.size(), 2u);
  ExpectNear(path.points[0], kMouth, 1e-4f);
  EXPECT_NEAR(Distance(path.End(), s.Centre(14, 5)), kTouch, 0.01f);
  EXPECT_NEAR(path.length, Distance(kMouth, path.End()), 0.01f);
}

TEST(ShotPath, ReflectsOffTheWallsWhereTheBallTouchesThemUntilItStops) {
  Shot s;
  // 45 degrees to the left: the first reflection is where the ball's edge meets x = -360.
  const float aim = 45.0f;
  const BoardPoint d = ShotDirection(aim + 90.0f);
  const float toWall = (360.0f - kBall) / -d.x;
  const BoardPoint first{kMouth.x + d.x * toWall, kMouth.y + d.y * toWall};
  const float across = 2.0f * (360.0f - kBall) / -d.x;
  const BoardPoint second{first.x - d.x * across, first.y + d.y * across};
  const ShotPath path = s.Fire(aim);
  ASSERT_GE(path.Bounces(), 2);
  ExpectNear(path.points[1], first, 0.05f);
  ExpectNear(path.points[2], second, 0.1f);
  // With no bubble in the way it flies on to the top border.
  EXPECT_EQ(path.stop, ShotStop::Top);
  EXPECT_NEAR(path.End().y, 600.0f - kBall, 0.01f);
  for (std::size_t i = 1; i + 1 < path.points.size(); ++i)
    EXPECT_NEAR(std::fabs(path.points[i].x), 360.0f - kBall, 0.01f) << "reflection " << i;
}

TEST(ShotPath, BallsPassKindsThatLetThemThrough) {
  Shot s;
  s.board.Add(16, 5, BubbleType::Bubble, BubbleColor::None);  // fragile
  s.board.Add(14, 5, BubbleType::Target, BubbleColor::None);
  s.board.Add(12, 5);
  const ShotPath path = s.Fire(0.0f);
  EXPECT_EQ(path.stop, ShotStop::Bubble);
  EXPECT_EQ(path.hit, (Cell{12, 5}));
}

TEST(ShotPath, AMaximumLengthEndsThePathWhereverItIs) {
  Shot s;
  s.board.Add(12, 2);
  const ShotPath step = s.Fire(30.0f);
  ShotSetup setup;
  setup.start = kMouth;
  setup.direction = ShotDirection(120.0f);
  setup.bounds = kBounds;
  setup.ballRadius = kBall;
  setup.maxLength = 15.0f;
  const ShotPath shortOne = TraceShot(setup, s.board.matrix, s.board.host.geometry);
  EXPECT_EQ(shortOne.stop, ShotStop::None);
  EXPECT_NEAR(shortOne.length, 15.0f, 1e-3f);
  EXPECT_NEAR(Distance(shortOne.End(), kMouth), 15.0f, 1e-3f);
  // Walked in short steps, the path is the same path.
  BoardPoint at = kMouth;
  BoardPoint heading = setup.direction;
  ShotPath walked;
  for (int i = 0; i < 1000 && walked.stop == ShotStop::None; ++i) {
    setup.start = at;
    setup.direction = heading;
    walked = TraceShot(setup, s.board.matrix, s.board.host.geometry);
    at = walked.End();
    heading = walked.direction;
  }
  EXPECT_EQ(walked.stop, step.stop);
  ExpectNear(walked.End(), step.End(), 0.05f);
}

TEST(ShotPath, TheLandingCellIsBesideTheBubbleOrUnderTheTopBorder) {
  Shot s;
  s.board.Add(14, 5);
  const ShotPath straight = s.Fire(0.0f);
  const std::optional<Cell> below = LandingCell(straight, s.board.matrix, s.board.host.geometry);
  ASSERT_TRUE(below);
  EXPECT_EQ(below->row, 15);
  EXPECT_TRUE(below->column == 4 || below->column == 5) << below->column;
  // From under the empty left half the ball reaches the top border and takes the cell there.
  Shot open;
  const ShotPath up = open.Fire(0.0f, {-200.0f, -480.0f});
  ASSERT_EQ(up.stop, ShotStop::Top);
  const std::optional<Cell> top = LandingCell(up, open.board.matrix, open.board.host.geometry);
  ASSERT_TRUE(top);
  EXPECT_EQ(*top, BubbleMatrixControllerHelper::CellForPosition(eng::Vec2{up.End().x, up.End().y},
                                                                 open.board.host.geometry));
}

}  // namespace
