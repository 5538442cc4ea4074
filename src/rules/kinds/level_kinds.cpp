// The kinds of bubble in a shot played on the rules alone: LevelRules calls these at the points
// of its resolution where a kind may act, and the kinds act back through LevelRules::Kinds.
#include <algorithm>
#include <cmath>
#include <utility>

#include "rules/kinds/active_reactions.hpp"
#include "rules/level_rules_bubble.hpp"

namespace {
// As the shot is counted: steps of 1/120 s and 6 steps of rest before the ball meets its
// neighbours.
constexpr float kStepsPerSecond = 120.0f;
constexpr int kRestSteps = 6;
}  // namespace

class LevelRules::Kinds : public KindContext {
 public:
  explicit Kinds(LevelRules& rules) : m_rules(rules) {}

  // What the kinds asked of the shot's end.
  bool plainReset = false;
  std::vector<Cell> checks;

  bool IsHanging(const BoardBubble& bubble) const override { return Of(bubble).hanging; }
  BoardPoint PointOf(Cell cell) const override {
    const BoardVec3 p = BubbleMatrixControllerHelper::PositionForCell(cell, m_rules.m_geometry);
    return {p.x, p.y};
  }
  float HitTime() const override {
    return static_cast<float>(m_rules.m_landingStep + kRestSteps) / kStepsPerSecond;
  }

  void Destroy(BoardBubble& target, float time) override {
    Bubble& bubble = Of(target);
    if (!bubble.hanging || !m_rules.m_report) return;
    const Cell cell = bubble.GetMatrixPos();
    const int step =
        std::exchange(m_rules.m_removalStep, static_cast<int>(std::lround(time * kStepsPerSecond)));
    m_rules.Remove(bubble, true, *m_rules.m_report, 0.0f);
    m_rules.m_removalStep = step;
    checks.push_back(cell);
  }
  void UseBall(const ShotBall& shot, float time, bool pops) override {
    const Bubble& used = Of(shot.bubble);
    if (used.hanging || m_rules.m_ballUsed) return;
    m_rules.UseShotBall();
    if (pops)
      Publish(events::Reacted{used.GetMatrixPos(), used.GetDataType(), used.GetColor(), Reaction::BallUsed, 0,
                              used.At(), used.At(), time});
  }
  void HoldTurn(float until) override { m_rules.m_turnHeldUntil = std::max(m_rules.m_turnHeldUntil, until); }
  void PlainReset() override { plainReset = true; }
  void Publish(GameEvent event) override { m_rules.Publish(std::move(event)); }
  BubbleColor ColorOnStage() override { return m_rules.m_actives->ColorOnStage(); }

  static Bubble& Of(BoardBubble& bubble) { return static_cast<Bubble&>(bubble); }
  static const Bubble& Of(const BoardBubble& bubble) { return static_cast<const Bubble&>(bubble); }

 private:
  LevelRules& m_rules;
};

std::unique_ptr<LevelRules::Kinds, LevelRules::KindsDeleter> LevelRules::MakeKinds(LevelRules& rules) {
  return std::unique_ptr<Kinds, KindsDeleter>(new Kinds(rules));
}

void LevelRules::KindsDeleter::operator()(Kinds* kinds) const { delete kinds; }

void LevelRules::Place(Bubble& bubble) {
  if (bubble.behaviour) bubble.behaviour->OnPlaced(*m_kinds, bubble);
}

void LevelRules::BeginShotForKinds() {
  m_kinds->plainReset = false;
  m_kinds->checks.clear();
}

bool LevelRules::KindFliesThrough(Bubble& bubble, Bubble& ball, float time) {
  if (!bubble.behaviour) return false;
  if (bubble.hanging) bubble.behaviour->OnFlyThrough(*m_kinds, bubble, {ball, m_shotSerial}, time);
  return true;
}

bool LevelRules::KindsTakeShot(Bubble& ball) {
  // A neighbour that claims every shot (the iron bubble) has it before any cluster is looked at.
  for (BoardBubble* found : m_matrix->GetNeighbors(ball.GetMatrixPos(), 1)) {
    Bubble& neighbor = Kinds::Of(*found);
    if (!neighbor.hanging || !TraitsOf(neighbor.GetDataType()).claimsShot) continue;
    // The trait holds before the kind has a behaviour of its own: the ball is taken in all the same.
    if (!neighbor.behaviour) return true;
    return neighbor.behaviour->OnHit(*m_kinds, neighbor, {ball, m_shotSerial});
  }
  return false;
}

bool LevelRules::ShowShotToNeighbors(Bubble& ball, const std::vector<BoardBubble*>& neighbors,
                                     const std::vector<BoardBubble*>& cluster) {
  bool taken = false;
  for (BoardBubble* found : neighbors) {
    Bubble& neighbor = Kinds::Of(*found);
    if (!neighbor.hanging || !neighbor.behaviour || !TraitsOf(neighbor.GetDataType()).meetsShot) continue;
    if (std::find(cluster.begin(), cluster.end(), found) != cluster.end()) continue;
    if (neighbor.behaviour->OnHit(*m_kinds, neighbor, {ball, m_shotSerial})) taken = true;
  }
  return taken;
}

bool LevelRules::KindSeesToMember(Bubble& member, float at) {
  return member.behaviour && member.behaviour->OnClusterPop(*m_kinds, member, at);
}

bool LevelRules::EndShotForKinds() {
  for (const Cell cell : std::exchange(m_kinds->checks, {})) DropIsolated(cell, *m_report);
  return !m_kinds->plainReset;
}
