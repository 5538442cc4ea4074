#pragma once
// A special ball in the game scene (bomb, triple bomb, dynamite, hammer, rainbow ball, wind
// spinner, lightning ball): it flies the path the rules traced as any ball does; what it does
// where it comes to rest the rules decided (rules/bullets.hpp) and publish, timed, and the board
// and the effects' looks (bullet_looks.hpp) show it. Its own look is the spinner's spin.

#include "bubbles/base_bubble.hpp"

class BulletBall : public BaseBubble {
 public:
  // The spinner's turn while it flies and cuts, in degrees per second.
  static constexpr float kSpinSpeed = 1600.0f;
  // The triple bomb fires three; its side guide lines are shown.
  static constexpr int kTripleBombQuantity = 3;
  static constexpr float kTripleBombAngleGap = 30.0f;

  void SetUpData(const BaseBubbleData& record, bool willReplaceExplosion) override;
  void SetType(BubbleType type) override;
  void OnShotEffect() override;
  void RecycleSelf() override;

  // The pop effect each bubble it destroys shows.
  const char* ExplosionName() const;

 protected:
  void Update(float deltaTime) override;

 private:
  // Its count of bullets, its pop effect and its picture follow its kind.
  void TakeKind();

  bool m_spinning = false;
};
