#pragma once
// The scene switcher: every change of screen the player asks for goes through it. A request
// slides a cover over the screen (its sound plays), switches the scene once the cover is closed,
// and opens the cover again on the new scene. A request while a switch is under way is dropped,
// so a double tap on a button switches once.
//
// It lives across scenes (made by the first screen that needs it) and draws on its own canvas
// above every scene, so the cover stays on screen while the next scene loads.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {
class Engine;
class FadeGroup;
}  // namespace eng

class UIController : public eng::Component {
 public:
  // The cover fills a 720 x 1280 frame, grown until it covers the whole screen.
  static constexpr eng::Vec2 kCoverFrame{720.0f, 1280.0f};
  static constexpr float kCoverSeconds = 0.25f;
  // Screen width / 720, or screen height / 1280 where that would leave the top and bottom bare.
  static float CoverScale(int screenWidth, int screenHeight);

  // The switcher of the running game; made on first use, under the engine's persistent objects.
  static UIController& Instance();
  static UIController* Find();

  // False when the request is dropped (a switch is under way, or the scene is unknown).
  bool SwitchScene(const std::string& sceneName);
  bool IsLoading() const { return m_isLoading; }

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  void ShowSwitchingAnimation(const std::string& sceneName);
  void LoadNow();
  void Loaded();
  void FitCover();

  eng::Node* m_canvasObj = nullptr;
  eng::Node* m_frame = nullptr;
  eng::FadeGroup* m_fade = nullptr;
  std::string m_pending;
  enum class Stage { Idle, Closing, Loading, Opening } m_stage = Stage::Idle;
  bool m_isLoading = false;
  int m_fittedWidth = 0;
  int m_fittedHeight = 0;
};
