#pragma once
// The cannon: the short queue of balls (the first sits in the mouth), the refill from the shots
// left, and the routines that end a level once the board has settled. Aiming, the guide lines and
// the hand-over animations build on this class.
#include <vector>

#include "bubbles/animated_entity.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_system.hpp"

class BaseBubble;
class GameSession;

class CannonController : public AnimatedEntity {
 public:
  CannonController();
  ~CannonController() override;
  static CannonController* Instance() { return s_instance; }

  eng::Node* BulletBase = nullptr;  // the mouth
  eng::Node* Storage = nullptr;     // where new balls appear
  std::vector<BaseBubble*> storeBalls;
  int numStoreBalls = 2;
  int numBallsRemain = 0;
  bool canShoot = true;
  bool isPlayingGame = false;
  bool isSwitching = false;
  bool isPending = false;
  bool waitCamMoving = false;
  float timeCounter = 0.0f;

  void SetUpGame(GameSession& game);
  // Refills the queue from the shots left and loads the first ball into the mouth.
  void PrepareBall();
  // After the opening camera move: the cannon follows the camera and takes shots.
  void BecomeReady(eng::Node* camera);
  void setStoreToFront() {}
  void HideOnWin();
  void waitBallEffectWhenNoMoreTarget();
  BaseBubble* GetBubble(int index) const;

 protected:
  void Update(float deltaTime) override;

 private:
  eng::Routine coWaitBallEffectWhenNoMoreTarget();

  static inline CannonController* s_instance = nullptr;
  GameSession* m_game = nullptr;
  eng::RoutineHandle m_winCheck;
};
