// The special balls of a level played on the rules alone: loading one, firing it (three bombs
// for the triple bomb), and carrying out on the board what rules/bullets.cpp decides.
#include <algorithm>
#include <cmath>
#include <utility>

#include "rules/board_layout.hpp"
#include "rules/bullets.hpp"
#include "rules/level_rules.hpp"
#include "rules/level_rules_bubble.hpp"

namespace {
constexpr float kStepsPerSecond = 120.0f;
// Steps of 1/120 s: a ball flies 15 units a step and rests one step before it acts.
constexpr float kFlightPerStep = 15.0f;
constexpr float kTripleBombLimitCut = 15.0f;
// The next ball reaches the mouth 0.4 s after the shot (the hand's place, then its jump), and the
// cannon looks then whether its colour and the carry ball's are still on the board.
constexpr int kNextBallArrives = 48;
}  // namespace

class LevelRules::BulletTarget : public BulletBoard {
 public:
  BulletTarget(LevelRules& rules, Bubble& ball, int restStep, ShotReport& report)
      : m_rules(rules), m_ball(ball), m_restStep(restStep), m_report(report) {}

  const BubbleMatrix& Matrix() const override { return *m_rules.m_matrix; }
  const BubbleMatrixGeometry& Geometry() const override { return m_rules.m_geometry; }
  int LevelNumber() const override { return m_rules.m_levelNumber; }

  void Strike(Cell cell, BulletStrike strike, float delay) override {
    auto* bubble = static_cast<Bubble*>(m_rules.m_matrix->GetBubble(cell.row, cell.column));
    if (!bubble || bubble == &m_ball || !bubble->hanging) return;
    At(delay);
    // An active bubble in a blast's reach goes off instead; a kind that stands a cluster's pop
    // (colour ice, a magic brick) stands a blast the same way.
    const bool outright = strike == BulletStrike::Burst || strike == BulletStrike::Knock;
    if (!outright && m_rules.SetOffByEffect(*bubble)) return;
    const bool asCluster = strike == BulletStrike::Blast || strike == BulletStrike::KnockAround;
    if (asCluster && m_rules.KindSeesToMember(*bubble, Now())) return;
    const bool knocked = strike == BulletStrike::Knock || strike == BulletStrike::KnockAround;
    // A knocked bubble takes what it held with it at once; a burst one lets go when it has gone.
    m_rules.Remove(*bubble, !knocked, m_report, 0.0f);
    if (!knocked) m_loose.push_back(cell);
  }

  void Loosen(float delay) override {
    At(delay);
    for (const Cell cell : std::exchange(m_loose, {})) m_rules.DropIsolated(cell, m_report);
  }

  void SpendBall(float /*delay*/, bool bursts) override {
    LeaveBoard();
    if (!bursts) return;
    // Its burst counts toward the power bar and the praise, as a colour ball's pop does.
    ++m_rules.m_destroyed;
    ++m_rules.m_destroyedInShot;
  }

  void SettleBall(Cell cell) override {
    m_ball.SetUpPos(cell);
    if (m_rules.m_matrix->Insert(&m_ball, cell.row, cell.column, false, false)) m_settled = true;
  }

  void SwallowBall(Cell /*iron*/) override {
    // The iron beside it takes the settled ball in as it takes a colour ball.
    m_rules.KindsTakeShot(m_ball);
    LeaveBoard();
  }

  void Present(GameEvent event, float delay) override {
    if (auto* effect = std::get_if<events::BallEffect>(&event)) {
      At(delay);
      effect->time = Now();
    }
    m_rules.Publish(std::move(event));
  }

 private:
  // Everything this ball does counts from the step it came to rest.
  void At(float delay) {
    m_rules.m_removalStep = m_restStep + static_cast<int>(std::lround(delay * kStepsPerSecond));
  }
  float Now() const { return static_cast<float>(m_rules.m_removalStep) / kStepsPerSecond; }
  void LeaveBoard() {
    if (!m_settled) return;
    m_settled = false;
    const Cell cell = m_ball.GetMatrixPos();
    if (m_rules.m_matrix->GetBubble(cell.row, cell.column) == &m_ball) m_rules.m_matrix->Remove(cell);
  }

  LevelRules& m_rules;
  Bubble& m_ball;
  int m_restStep;
  ShotReport& m_report;
  std::vector<Cell> m_loose;
  bool m_settled = false;
};

float LevelRules::AimLimit(BubbleType type, float angle) {
  if (type != BubbleType::Bomb3) return angle;
  const float limit = BoardLayout::kRotationLimit - kTripleBombLimitCut;
  return std::clamp(angle, -limit, limit);
}

bool LevelRules::LoadSpecial(BubbleType type) {
  if (m_state != GameState::Playing || !IsSpecialBall(type) || m_store.empty()) return false;
  m_shots += 1;
  // Loading it takes longer than the last shot's hung ball waits before it looks whether what it
  // hung onto is still there: it is, so the ball stays.
  m_hungBall = nullptr;
  m_hungOnto = nullptr;
  // It comes in through the hand: it takes the carry place, the old carry ball goes to the back,
  // and the swap brings it into the mouth.
  m_store.push_back(&Make(type, BubbleColor::None));
  if (m_store.size() > 2) std::swap(m_store[1], m_store.back());
  Swap();
  return true;
}

void LevelRules::FireSpecial(Bubble& ball, BoardPoint mouth, ShotReport& report) {
  // The triple bomb fires a bomb along each guide line; each acts where it comes to rest, the
  // nearest first, and those still flying meet the board as the earlier ones left it.
  std::vector<float> aims = {m_angle};
  if (ball.GetDataType() == BubbleType::Bomb3)
    aims = {m_angle, m_angle + BulletTimes::kTripleBombSpread, m_angle - BulletTimes::kTripleBombSpread};
  std::vector<Bubble*> bullets = {&ball};
  for (std::size_t i = 1; i < aims.size(); ++i)
    bullets.push_back(&Make(ball.GetDataType(), BubbleColor::None));
  bool reported = false;
  bool looked = false;
  // Bombs that come to rest in the same step act in the order they were fired.
  const auto steps = [](const ShotPath& path) {
    return static_cast<int>(std::ceil(path.length / kFlightPerStep));
  };
  while (!aims.empty()) {
    std::size_t next = 0;
    ShotPath nearest;
    for (std::size_t i = 0; i < aims.size(); ++i) {
      ShotSetup setup = Flight(m_angle);
      setup.start = mouth;
      setup.direction = ShotDirection(aims[i] + 90.0f);
      ShotPath path = TraceShot(setup, *m_matrix, m_geometry);
      if (i == 0 || steps(path) < steps(nearest)) {
        nearest = std::move(path);
        next = i;
      }
    }
    if (!looked && steps(nearest) >= kNextBallArrives) {
      looked = true;
      FixBallColor();
    }
    Bubble& bullet = *bullets[next];
    aims.erase(aims.begin() + static_cast<std::ptrdiff_t>(next));
    bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(next));
    if (nearest.stop == ShotStop::None) continue;
    BulletLanding landing;
    landing.type = bullet.GetDataType();
    if (nearest.stop == ShotStop::Bubble) landing.hit = nearest.hit;
    landing.rest = LandingCell(nearest, *m_matrix, m_geometry);
    const int rest = steps(nearest);
    BulletTarget target(*this, bullet, rest, report);
    const BulletOutcome outcome = PlayBullet(landing, target);
    if (!reported && outcome.cell) {
      reported = true;
      report.cell = outcome.cell;
    }
  }
  if (!looked) FixBallColor();
  if (m_shots > 0) FixColorCanShoot();
}
