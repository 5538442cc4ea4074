#pragma once
// The cannon of the game scene: the player's short queue of balls (the first sits in the mouth,
// the second in the character's hand), its refill from the shots left with colours that a
// straight shot can use, the hand-overs and the swap, special balls put in from the HUD, aiming
// and the guide lines, the shot itself, and the routines that let the board settle after a shot
// and then decide whether the level is won, lost or goes on.
//
// The queue holds pooled balls made through the board controller; a ball leaves it when fired.
// The three guide lines are pooled objects ("GuideLiner") owned by the cannon.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/bubble_types.hpp"
#include "bubbles/animated_entity.hpp"
#include "bubbles/cannon_session.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_system.hpp"
#include "rules/board_layout.hpp"
#include "ui/effects/loops_at_rest.hpp"

class BaseBubble;
class BaseCharacter;
class BubbleController;
class GameSession;
class GuideLinerController;

class CannonController : public AnimatedEntity, public CannonSession {
 public:
  static constexpr int kGuideLines = 3;
  static constexpr float kSideLineAngle = 25.0f;
  static constexpr float kTripleBombLimitCut = 15.0f;
  static constexpr float kSettleSeconds = 1.0f;
  static constexpr const char* kGuideLinerPool = "GuideLiner";

  CannonController();
  ~CannonController() override;
  static CannonController* Instance() { return s_instance; }

  // --- scene values
  float rotationLimit = BoardLayout::kRotationLimit;  // degrees either side of straight up
  float guideStartPosOffset = 45.0f;                  // the line starts just outside the loaded ball
  eng::Node* BulletBase = nullptr;                    // the mouth: where the loaded ball sits and shots start
  eng::Node* Storage = nullptr;                       // where new balls appear; they are its children

  // --- state
  std::vector<BaseBubble*> storeBalls;
  std::array<GuideLinerController*, kGuideLines> guideLiners{};
  std::array<float, kGuideLines> guideLineAngles{};
  float shootingForce = 2.5f;
  int numBallsRemain = 0;
  int checkShotIndex = 0;
  int shotIndex = 0;
  int numStoreBalls = 2;
  static constexpr int currentBallIndex = 0;
  bool waitCamMoving = false;
  bool canShoot = true;
  bool isPlayingGame = false;
  std::string carryBallName;
  bool isSwitching = false;
  bool isBallTweening = false;
  std::function<void()> onMovingDone;
  int storagePosIndex = 1;
  float ballJumpDuration = 0.3f;
  bool isPending = false;
  bool IsOnRange = true;
  float Angle = 0.0f;  // degrees, 0 straight up, positive to the left
  bool IsPendingForcedDone = false;
  bool isPrepareBallDone = false;
  float timeCounter = 0.0f;
  std::string nameCarryAnimBall;
  // End-of-turn checks finished (the win/lose routine reached its decision).
  long long checkedTurns = 0;

  // --- the level
  void SetUpGame(GameSession& game);
  void SetUpStats();
  // The opening camera move has ended: the cannon follows the camera and takes shots.
  void BecomeReady(eng::Node* camera);
  void PrepareBall();
  void HideOnWin();
  void WaitBallEffectWhenNoMoreTarget();

  // --- the queue
  BaseBubble* GetBubble(int index) const;
  int CarryBallIndex() const { return storeBalls.size() > 1 ? currentBallIndex + 1 : currentBallIndex; }
  // For the HUD's special-ball buttons: the loaded ball's colour (None for a special ball), and
  // whether neither a swap nor a pending shot is under way.
  BubbleColor GetCurrentBubbleColor() const;
  bool IsAvailable() const { return !isSwitching && !isPending; }
  void SwitchBall();
  void SwitchToSpecialBall(BubbleType type);

  // --- aiming and shooting (points relative to the screen centre, in reference units)
  void Rotate(eng::Vec2 point, bool inPixel);
  void Rotate(float angle);
  float GetRotationLimit(float angle) const;
  void Shoot(eng::Vec2 point, bool inPixel);

  // --- guide lines
  void ResetGuideLiners();
  void SetActiveMainGuideline();
  void SetActiveGuidelines(bool active);

  // --- CannonSession
  void MyResetShot() override;
  void ResetShot(float delay) override;
  void OnMovingDone() override;
  void UpdateGuideLineAndStoreBallPos() override;
  void SetWaitCamMoving(bool moving) override { waitCamMoving = moving; }
  eng::Node* ShootingPoint() const override { return BulletBase; }

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  BaseBubble* SpawnBallAtStorage(BubbleType type, BubbleColor color);
  eng::Vec2 GetStoragePos();
  void CharacterToCannon();
  void StorageToCharacter();
  // Gives the waiting balls the colours the rules' queue holds.
  void ShowQueue();
  void FixCarryBallAnim();
  void SetShowing(int line, bool show);
  void TraceLine(int line, float aim);
  float AngleToPoint(eng::Vec2 point, bool inPixel) const;
  BaseCharacter* Character() const;
  bool GameRunning() const;
  bool IsPlaying() const;
  void ShowPowerBar(bool show) const;

  eng::Routine CoResetShot();
  eng::Routine WaitCheckWinLose();
  eng::Routine CoWaitBallEffectWhenNoMoreTarget();

  static inline CannonController* s_instance = nullptr;
  GameSession* m_game = nullptr;
  eng::RoutineHandle mCoResetShot;
  eng::RoutineHandle coCheckWinLose;
  mutable eng::Handle<BaseCharacter> m_character;
  bool m_specialSwap = false;  // the next swap brings in a special ball the rules already turned in
  LoopsAtRest m_pulseRest;     // the loaded ball's pulse
};
