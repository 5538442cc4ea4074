#pragma once
// A special ball in the game scene (bomb, triple bomb, dynamite, hammer, rainbow ball, wind
// spinner, lightning ball): it flies as any ball does, and where it comes to rest it carries out
// what rules/bullets.hpp decides for its kind, each part when it comes due, while the board's
// effects counter holds the end of the turn. The looks of the effects come from the BallEffect
// events it publishes (bullet_looks.hpp); its own are the spinner's spin, the hammer vanishing into
// its swing and the rainbow ball settling into its cell.
#include <functional>
#include <vector>

#include "bubbles/base_bubble.hpp"
#include "engine/routine/routine.hpp"

class BulletBall : public BaseBubble {
 public:
  // The spinner's turn while it flies and cuts, in degrees per second.
  static constexpr float kSpinSpeed = 1600.0f;
  // The triple bomb fires three; its side guide lines are shown.
  static constexpr int kTripleBombQuantity = 3;
  static constexpr float kTripleBombAngleGap = 30.0f;

  void SetUpData(const BaseBubbleData& record, bool willReplaceExplosion) override;
  void SetType(BubbleType type) override;
  void OnTargetCollision(BaseBubble* hitTarget) override;
  void OnShotEffect() override;
  void RecycleSelf() override;

  // The pop effect each bubble it destroys shows.
  const char* ExplosionName() const;

 protected:
  void Update(float deltaTime) override;

 private:
  class SceneBoard;
  // Its count of bullets, its pop effect and its picture follow its kind.
  void TakeKind();
  struct Due {
    float at = 0.0f;
    std::function<void()> act;
  };
  eng::Routine PlayDue(std::vector<Due> due);
  void ReleaseHold();

  std::vector<Due> m_due;
  bool m_holding = false;
  bool m_spinning = false;
};
