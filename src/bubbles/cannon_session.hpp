#pragma once
// What the board and the bubbles ask of the cannon. The cannon lives in the shooting library,
// which builds on this one, so this is their one way to it; the cannon registers itself as the
// instance while it lives. Instance() is nullptr in scenes without a cannon.
namespace eng {
class Node;
}

class CannonSession {
 public:
  virtual ~CannonSession() = default;
  static CannonSession* Instance() { return s_instance; }

  // A bullet or special bubble has dealt with its hit: re-colour the warp bubbles, restart the
  // after-shot routine.
  virtual void MyResetShot() = 0;
  virtual void ResetShot(float delay) = 0;
  // A board move is over (or not needed): acknowledges a pending shot.
  virtual void OnMovingDone() = 0;
  // The camera moved: the guide lines and the loaded ball follow the mouth.
  virtual void UpdateGuideLineAndStoreBallPos() = 0;
  // Set while the board scrolls the view.
  virtual void SetWaitCamMoving(bool moving) = 0;
  // The mouth, where shots start.
  virtual eng::Node* ShootingPoint() const = 0;

 protected:
  static void SetInstance(CannonSession* cannon) { s_instance = cannon; }

 private:
  static inline CannonSession* s_instance = nullptr;
};
