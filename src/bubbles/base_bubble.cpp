/*
 * Carries a bubble from reuse to recycling. SetUpData resets it, FlyPath stores a traced path, and
 * Update walks that path until it hands the ball to the board's ShotArrived. A bubble leaves by a
 * pop, which fades and recycles after a delay, or by a drop, which leaves a falling copy and
 * recycles at once. The Kill overload with arguments also reports the event, the score and the
 * bubbles left unsupported, while ShowPop and ShowDrop only display what the rules decided.
 * IsMoving gates the stepping and dropByChecking turns the connection check off.
 */
#include "bubbles/base_bubble.hpp"

#include <algorithm>
#include <cmath>

#include "board/angles.hpp"
#include "board/bubble_matrix_controller_helper.hpp"
#include "bubbles/bubble_color_helper.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_events.hpp"
#include "bubbles/game_session.hpp"
#include "bubbles/world_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine_system.hpp"
#include "player/constants.hpp"
#include "rules/shot_path.hpp"

namespace {
BubbleController* Board() { return BubbleController::Instance(); }

}  // namespace

BaseBubbleData BaseBubble::GetData() const {
  BaseBubbleData record;
  record.Name = m_name;
  record.Desc = m_desc;
  record.MatrixPosition = BoardBubble::GetMatrixPos();
  record.Color = GetColor();
  record.Type = GetDataType();
  return record;
}

eng::Vec2 BaseBubble::WorldPosition() const { return GetNode().Position(); }

bool BaseBubble::IsLive() const { return !IsDestroyed() && GetNode().ActiveInHierarchy(); }

void BaseBubble::SetUpData(const BaseBubbleData& record, bool willReplaceExplosion) {
  // The record, and the flags a new life starts with.
  m_name = record.Name;
  m_desc = record.Desc;
  BoardBubble::SetType(record.Type);
  // The base setters are named explicitly, so only the record changes here; the texture and
  // hangingPos stay as they were until the overriding SetColor and SetUpPos run.
  BoardBubble::SetColor(record.Color);
  BoardBubble::SetUpPos(record.MatrixPosition);
  if (BubbleController* board = Board()) curveSpring = board->curveSpring;
  willGiveScore = true;
  WillResetCombo = false;
  // The picture, as it was made.
  if (Avatar) {
    Avatar->GetNode().SetActive(true);
    Avatar->SetColor(eng::Color::White());
    Avatar->GetNode().SetLocalScale(InitAvatarScale);
  }
  // The pop effects.
  Explosions.clear();
  // A caller that passes true starts with an empty list and has to add its own effect names, or no
  // pooled effect is spawned on a pop.
  if (!willReplaceExplosion) Explosions.emplace_back(kDefaultExplosion);
}

void BaseBubble::SetColor(BubbleColor color) {
  BoardBubble::SetColor(color);
  BubbleColorHelper* helper = BubbleColorHelper::Instance();
  if (!Avatar || !helper) return;
  const std::string& sprite = helper->GetBubbleColorSprite(color);
  // None has an empty name, so the bubble keeps its former texture although its recorded colour
  // has changed.
  if (!sprite.empty()) Avatar->SetTexture(sprite);
}

void BaseBubble::SetUpPos(Cell location) {
  BoardBubble::SetUpPos(location);  // clears the cached key
  bubbleMatrixPos = location;
  // hangingPos is copied from the node as it stands now, so the node must be moved to its cell
  // before this call.
  if (location.row != kOffBoardCell.row && location.column != kOffBoardCell.column)
    hangingPos = GetNode().LocalPosition();
}

void BaseBubble::FlyPath(ShotPath path, float speed) {
  // The ball flies the path the rules traced at the launch speed; nothing else decides where it goes.
  m_path = std::move(path);
  m_travelled = 0.0f;
  m_speed = speed;
  IsMoving = true;
  // Update switches its own stepping off once a ball rests, so each shot has to switch it on
  // again.
  SetUpdatesEveryStep(true);
  OnShotEffect();
}

void BaseBubble::Awake() {
  AnimatedEntity::Awake();
  // Only a ball in flight has something to do every step.
  SetUpdatesEveryStep(IsMoving);
}

void BaseBubble::Update(float deltaTime) {
  if (!IsMoving) {
    SetUpdatesEveryStep(false);
    return;
  }
  BubbleController* board = Board();
  if (!board || m_speed <= 0.0f || m_path.points.empty()) return;
  // This step's stretch of the path: the point that far along it, and the walls met on the way.
  const float from = m_travelled;
  // Clamped so the ball stops exactly at the end: at 95 of 100 with a step of 10 it goes to 100,
  // not 105.
  m_travelled = std::min(m_travelled + m_speed * deltaTime, m_path.length);
  float start = 0.0f;
  // These defaults hold when no segment below claims the distance, as with a single point or when
  // rounding leaves the summed lengths just short of the total.
  BoardPoint at = m_path.points.back();
  BoardPoint heading = m_path.direction;
  for (std::size_t i = 1; i < m_path.points.size(); ++i) {
    const BoardPoint a = m_path.points[i - 1];
    const BoardPoint b = m_path.points[i];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    const bool wall = i + 1 < m_path.points.size();
    // Inner points are walls; the last point is not. With segments of 30 and 50, a step from 25 to
    // 35 passes the corner at 30 and sounds once, then lands at t = (35 - 30) / 50 = 0.1 of the
    // second segment. The lower bound is exclusive, so a step that ends exactly on a corner does
    // not sound it again next time.
    if (wall && start + length > from && start + length <= m_travelled)
      PublishGameEvent(events::Sound{SoundCue::BubbleBounce});
    // Two equal points give a zero length, which must not be divided by.
    if (m_travelled <= start + length && length > 0.0f) {
      const float t = (m_travelled - start) / length;
      at = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      heading = {(b.x - a.x) / length, (b.y - a.y) / length};
      break;
    }
    start += length;
  }
  GetNode().SetLocalPosition({at.x, at.y});
  velocity = m_travelled < m_path.length ? eng::Vec2{heading.x, heading.y} * m_speed : eng::Vec2{};
  if (m_travelled >= m_path.length) {
    // Cleared before the call, so the board receives a resting ball and nothing ShotArrived sets
    // is overwritten afterwards.
    IsMoving = false;
    board->ShotArrived(*this);
  }
}

void BaseBubble::ScheduleRecycle() {
  // The 0.5 s delay outlasts the 0.2 s fade, which leaves FadeOut time to run its connection check
  // before the object returns to the pool.
  eng::Invoke(*this, "RecycleSelf", kRecycleDelay, [this] { RecycleSelf(); });
}

// DestroyBubble takes the bubble out of the matrix before calling this, so the connection check
// already sees an empty cell. A ball that never hung publishes neither Popped nor Dropped and
// earns no score.
void BaseBubble::Kill(bool exploded, float delay, float dropForce, eng::Node* dropFromObject,
                      bool dropByCheck) {
  BubbleController* board = Board();
  GameSession* session = GameSession::Instance();
  // A drop returns the object to its pool before the score is counted; the score needs the
  // bubble as it was on the board.
  const bool wasHanging = IsHanging;
  const eng::Vec2 where = WorldPosition2D();
  // The bubble stops being anywhere.
  dropByChecking = dropByCheck;
  ClearLocationKey();
  IsMoving = false;
  velocity = {};
  // A freed target, whether it pops or drops.
  FreeTarget();
  if (wasHanging) {
    const BoardPoint at = board ? board->BoardPoint(where) : BubbleController::AsBoardPoint(where);
    const Cell cell = BoardBubble::GetMatrixPos();
    if (exploded)
      PublishGameEvent(events::Popped{cell, GetDataType(), GetColor(), at});
    else
      PublishGameEvent(events::Dropped{cell, GetDataType(), GetColor(), at});
  }
  if (exploded) {
    // Pop: fade out with the effects, back to the pool a little later.
    ShowPopLook();
  } else {
    // Drop: a falling copy takes its place, the bubbles it held are checked at once.
    SpawnFallingCopy(dropForce, dropFromObject);
    // Isolated bubbles that still hang come back into Kill through DestroyBubble. The recursion
    // ends because each one leaves the matrix before its own check.
    if (!dropByChecking && board) board->CheckBubbleConnections(BoardBubble::GetMatrixPos());
    RecycleSelf();
  }
  // A board bubble scores whether it pops or drops.
  if (wasHanging && willGiveScore && session) session->GainBubbleScore(1, exploded, where, delay);
  // The trail, if any.
  if (onShotEffects) onShotEffects->SetActive(false);
}

// Shared by Kill and ShowPop, and it goes through the virtual Explode and OnExplodeEffect, so a
// kind's overrides apply to both.
void BaseBubble::ShowPopLook() {
  Explode();
  OnExplodeEffect();
  ScheduleRecycle();
  if (BubbleController* board = Board()) board->IncTotalBallDestroyed();
}

void BaseBubble::ShowPop() {
  // The rules already took what it held.
  dropByChecking = true;
  ClearLocationKey();
  IsMoving = false;
  velocity = {};
  FreeTarget();
  ShowPopLook();
  if (onShotEffects) onShotEffects->SetActive(false);
}

void BaseBubble::ShowDrop(float dropForce, eng::Node* dropFromObject) {
  dropByChecking = true;
  ClearLocationKey();
  IsMoving = false;
  velocity = {};
  FreeTarget();
  // The copy takes its position, parent and texture from this bubble, so it must be made before
  // RecycleSelf gives the node back.
  SpawnFallingCopy(dropForce, dropFromObject);
  RecycleSelf();
}

void BaseBubble::SpawnFallingCopy(float dropForce, eng::Node* dropFromObject) {
  BubbleController* board = Board();
  if (!board) return;
  eng::Node* copy = board->SpawnPooled("AvatarBall", GetNode().Parent());
  if (!copy) return;
  copy->SetPosition(WorldPosition2D());
  if (copy->ChildCount() > 0 && Avatar) {
    if (auto* sprite = copy->Child(0)->GetComponent<eng::SpriteRenderer>())
      sprite->SetTexture(Avatar->TextureName());
  }
  board->numBubbleFalling += 1;
  auto* body = copy->GetComponent<eng::RigidBody>();
  if (!body) return;
  eng::Random& random = eng::Random::Shared();
  const float unit = dropForceDefault;
  eng::Vec2 kick;
  if (!dropFromObject) {
    // With the default unit of 0.3, x falls between -0.3 and 0.3 and y between 0.3 and 0.6, so the
    // copy hops up before it falls; dropForce plays no part here.
    kick.x = random.Range(0.0f, 2.0f * unit) - unit;
    kick.y = random.Range(unit, 2.0f * unit);
  } else {
    const eng::Vec2 from = WorldPosition2D();
    const eng::Vec2 to = dropFromObject->Position();
    const float theta = (GetAngleBetweenPos(from, to) + 90.0f) * eng::kDegToRad;
    kick = {std::cos(theta) * dropForce, std::sin(theta) * dropForce};
    // Favours upward motion: a y of -1 becomes -0.5, while 1 becomes 2.
    kick.y = kick.y < 0.0f ? kick.y * 0.5f : kick.y * 2.0f;
    kick = kick * unit;
  }
  // An impulse adds to the current velocity, and a pooled copy may still carry some from its last
  // use.
  body->SetVelocity({});
  body->AddForce(kick * kWorldUnit, eng::ForceMode::Impulse);
}

// Balances the +1 that SpawnBubbleOfType counts for a target on the board, so it must run once per
// life and while the type is still set.
void BaseBubble::FreeTarget() {
  if (GetDataType() != BubbleType::Target) return;
  if (GameSession* session = GameSession::Instance()) session->UpdateTargetBall(-1);
  PublishGameEvent(events::Sound{SoundCue::TargetBall});
}

void BaseBubble::Kill() {
  if (IsHanging) {
    BubbleController* board = Board();
    const eng::Vec2 where = WorldPosition2D();
    PublishGameEvent(
        events::Popped{BoardBubble::GetMatrixPos(), GetDataType(), GetColor(),
                       board ? board->BoardPoint(where) : BubbleController::AsBoardPoint(where)});
  }
  IsMoving = false;
  ClearLocationKey();
  velocity = {};
  FreeTarget();
  Explode();
  ScheduleRecycle();
  if (BubbleController* board = Board()) board->IncTotalBallDestroyed();
}

// Publishes no event and starts no fade, connection check or target count; FlySpamBall ends its
// balls this way after placing their burst.
void BaseBubble::KillWhenEndGame() {
  IsMoving = false;
  ClearLocationKey();
  velocity = {};
  RecycleSelf();
}

void BaseBubble::Explode() {
  if (GetNode().ActiveInHierarchy()) eng::StartRoutine(*this, FadeOut());
}

eng::Routine BaseBubble::FadeOut() {
  // The picture fades over 0.2 s; only then are the bubbles it held checked.
  const float dt = eng::Engine::Current().DeltaTime();
  for (float t = 0.0f; t < kFadeOutSeconds; t += dt) {
    if (Avatar) Avatar->SetColor(eng::Color::White().WithAlpha(eng::Lerp(1.0f, 0.0f, t / kFadeOutSeconds)));
    co_await eng::Wait(dt);
  }
  // The loop can stop short of zero: with dt 0.06 the alphas are 1, 0.7, 0.4 and 0.1.
  if (Avatar) Avatar->SetAlpha(0.0f);
  if (!dropByChecking) {
    if (BubbleController* board = Board()) board->CheckBubbleConnections(BoardBubble::GetMatrixPos());
  }
}

void BaseBubble::OnExplodeEffect() {
  for (eng::Node* effect : explodeEffects) {
    if (effect) effect->SetActive(true);
  }
  BubbleController* board = Board();
  if (!board) return;
  for (const std::string& name : Explosions) {
    // Spawned beside the bubble under the same parent, so the local position can be copied as it
    // is.
    if (eng::Node* effect = board->SpawnPooled(name, GetNode().Parent()))
      effect->SetLocalPosition(GetNode().LocalPosition());
  }
}

void BaseBubble::RecycleSelf() {
  IsHanging = false;
  IsMoving = false;
  if (Avatar) {
    // A wobble may have left the picture off centre. Scale 1 lasts only until SetUpData restores
    // InitAvatarScale.
    Avatar->GetNode().SetLocalPosition({});
    Avatar->GetNode().SetLocalScale(1.0f);
  }
  if (BubbleController* board = Board()) board->Recycle(GetNode());
}

void BaseBubble::OnShotEffect() {
  if (onShotEffects) onShotEffects->SetActive(true);
}

void BaseBubble::EffectSpring(eng::Vec2 dir) { eng::StartRoutine(*this, SpringWobble(dir)); }

eng::Routine BaseBubble::SpringWobble(eng::Vec2 dir) {
  float t = 0.0f;
  float a = 0.0f;
  do {
    // Only the picture moves, never the bubble's node, so its place on the board is unaffected.
    // The first pass shows offset 0, and each later one shows the value computed on the pass
    // before.
    if (Avatar) Avatar->GetNode().SetLocalPosition(dir * a);
    t += kSpringStep;
    a = curveSpring ? curveSpring(t / kSpringSeconds) : 0.0f;
    co_await eng::Wait(kSpringStep);
  } while (t < kSpringSeconds);
  if (Avatar) Avatar->GetNode().SetLocalPosition({});
}

void BaseBubble::CheckRoundConnectEffSpring(eng::Vec2 centerPoint, eng::Vec2 p0) {
  if (isEffectSpring) return;
  // The neighbours are reached a little later.
  eng::StartRoutine(*this, Ripple(p0));
  // This bubble is pushed away from whoever reached it, harder near the impact.
  const eng::Vec2 here = WorldPosition2D();
  const eng::Vec2 v = here - centerPoint;
  const float dist = eng::Vec2::Distance(here, p0) / kWorldUnit;
  // The bubble at the impact point itself would divide by zero; it gets no push, but its ripple
  // has already been started. Elsewhere the push is 2 / dist, so 2 at distance 1 and 0.5 at
  // distance 4.
  if (dist < 0.001f) return;
  EffectSpring(v.Normalized() * (2.0f / dist));
}

eng::Routine BaseBubble::Ripple(eng::Vec2 p0) {
  co_await eng::Wait(0.05f);
  // Looked up after the wait, since the board may have gone in the meantime.
  BubbleController* board = Board();
  if (!board || !board->HasMatrix()) co_return;
  // All bubbles of a ripple share this list, which keeps neighbours from waking each other
  // endlessly. It stops growing once it holds 21 entries.
  auto& reached = board->listBubblesEffSpring;
  for (BoardBubble* found : board->Matrix().GetNeighbors(BoardBubble::GetMatrixPos(), 1)) {
    BaseBubble* neighbour = BubbleController::AsBubble(found);
    if (!neighbour->GetNode().ActiveInHierarchy()) continue;
    if (static_cast<int>(reached.size()) > kRippleLimit) break;
    if (std::find(reached.begin(), reached.end(), neighbour) != reached.end()) continue;
    reached.push_back(neighbour);
    neighbour->CheckRoundConnectEffSpring(WorldPosition2D(), p0);
  }
}
