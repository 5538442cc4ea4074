#pragma once
// Lives through every scene change. When the game goes to the background (eng::AppFocus: on the
// desktop, the window minimised or hidden) it asks for the secure interstitial and holds the
// game: play stops (time scale 0) and the sound goes quiet. Coming back restores both as they
// were. The interstitial waits its second on game time, so it appears a second after the player
// is back, when there is someone to see it.
#include "engine/core/component.hpp"

class GeneralController : public eng::Component {
 public:
  static GeneralController* Instance() { return s_instance; }
  GeneralController();
  ~GeneralController() override;
  bool Holding() const { return m_background; }

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void OnBackground();
  void OnForeground();

  static inline GeneralController* s_instance = nullptr;
  bool m_background = false;
  float m_timeScale = 1.0f;
  bool m_wasMuted = false;
};
