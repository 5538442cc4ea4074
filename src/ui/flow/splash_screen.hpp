#pragma once
// The first scene: the game's name on its backdrop, drawn as soon as the program has its
// pictures, while the preload screen is brought up behind it.
#include "engine/core/component.hpp"

class SplashScreen : public eng::Component {
 protected:
  void Update(float deltaTime) override;

 private:
  int m_updates = 0;
};
