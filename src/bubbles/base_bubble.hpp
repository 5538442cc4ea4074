#pragma once
// Every bubble on the board, every ball in the cannon and every special bullet: its data record,
// the flight along the shot's path, the pop and drop protocol, the return to the pool, and the small
// shared effects (spring wobble, ripple, fade-out). Kinds override only the virtual hooks.
//
// Objects are pooled by the name of their BubbleType: SetUpData resets what a new life needs;
// anything it does not reset survives from the previous life.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/board_bubble.hpp"
#include "bubbles/animated_entity.hpp"
#include "bubbles/base_bubble_data.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "rules/board_layout.hpp"
#include "rules/game_event.hpp"
#include "rules/shot_path.hpp"

// Shape of the spring wobble over its 0.3 s, as a function of normalised time.
using SpringCurve = std::function<float(float)>;

class BaseBubble : public AnimatedEntity, public BoardBubble {
 public:
  // The name of the normal pop effect.
  static constexpr const char* kDefaultExplosion = "SparkExplosion2D";
  static constexpr float kFadeOutSeconds = 0.2f;
  static constexpr float kRecycleDelay = 0.5f;
  static constexpr float kSpringSeconds = 0.3f;
  static constexpr float kSpringStep = 0.02f;
  static constexpr int kRippleLimit = 20;
  // How close a flying ball comes to a hanging bubble's centre, less its own radius.
  static constexpr float kHangingRadius = BoardLayout::kHangingRadius;

  std::vector<eng::Node*> explodeEffects;  // particle objects played when the bubble pops
  eng::Node* onShotEffects = nullptr;      // the trail played in flight
  eng::Vec2 velocity;                      // in flight: units per second along the path
  float dropForceDefault = 0.3f;
  Cell bubbleMatrixPos{};
  bool dropByChecking = false;
  int quantity = 1;
  eng::Vec2 hangingPos;
  bool willGiveScore = true;
  bool IsMoving = false;
  bool IsHanging = false;
  float Radius = 0.0f;
  float AngleGap = 0.0f;
  std::vector<std::string> Explosions;
  bool WillResetCombo = false;
  bool HitSpecial = false;
  bool isEffectSpring = false;
  SpringCurve curveSpring;

  // --- the record
  BaseBubbleData GetData() const;
  Cell GetMatrixPos() const { return BoardBubble::GetMatrixPos(); }

  // --- subclass hooks (see the kinds for what each one changes)
  virtual void SetUpData(const BaseBubbleData& record, bool willReplaceExplosion);
  virtual void OnHit(BaseBubble* /*hitTarget*/) {}
  virtual void Kill(bool exploded, float delay, float dropForce, eng::Node* dropFromObject, bool dropByCheck);
  virtual void Explode();
  virtual void OnExplodeEffect();
  virtual void RecycleSelf();
  virtual void OnShotEffect();
  void SetType(BubbleType type) override { BoardBubble::SetType(type); }
  void SetColor(BubbleColor color) override;
  virtual void ActiveExplode(bool /*act*/) {}

  // --- the protocol
  void SetUpPos(Cell location) override;
  // Flies the ball along `path` (in the board container's space, which it must be parented to)
  // at `speed` units per second; at its end the board hears that it arrived.
  void FlyPath(ShotPath path, float speed);
  // Where the rules put the shot: the cell it lands in (none: it pops at once), and the cell it
  // hangs in (none: it pops as it rests).
  std::optional<Cell> landingCell;
  std::optional<Cell> hangingCell;
  bool takenIn = false;  // a bubble beside it takes it in: it leaves without a pop
  // What a pop or a drop the rules decided looks like: the bubble is already off the board.
  void ShowPop();
  void ShowDrop(float dropForce, eng::Node* dropFromObject);
  // Pop without a drop option, no pop effects and no score (bomb bubbles).
  void Kill();
  // Silent removal at the end of a level.
  void KillWhenEndGame();
  void EffectSpring(eng::Vec2 dir);
  // Wobbles this bubble away from `centerPoint` and passes the ripple on to its neighbours.
  void CheckRoundConnectEffSpring(eng::Vec2 centerPoint, eng::Vec2 p0);

  eng::Vec2 WorldPosition2D() const { return WorldPosition(); }
  eng::Vec2 WorldPosition() const override;
  bool IsLive() const;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

  eng::Routine FadeOut();
  eng::Routine SpringWobble(eng::Vec2 dir);
  eng::Routine Ripple(eng::Vec2 p0);

 private:
  void SpawnFallingCopy(float dropForce, eng::Node* dropFromObject);
  void ShowPopLook();
  void ScheduleRecycle();
  // A target that leaves the board, popped or dropped, is one fewer to free.
  void FreeTarget();

  std::string m_name;
  std::string m_desc;
  ShotPath m_path;
  float m_travelled = 0.0f;
  float m_speed = 0.0f;
};
