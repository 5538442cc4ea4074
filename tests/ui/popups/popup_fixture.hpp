#pragma once
// A headless interface scene that keeps a log of what each frame drew, with plain stand-ins for
// the art's interface pictures, and the sounds asked of the audio service.
#include <string>

#include "engine/audio/audio_service.hpp"
#include "engine/render/draw_log.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace popup_test {

class PopupScene : public eng::test::UiScene {
 public:
  PopupScene() {
    for (const char* name :
         {"ui/panel", "ui/ribbon", "ui/cover", "ui/button/green", "ui/button/red", "ui/button/blue",
          "ui/button/round", "ui/icon/close", "ui/star/on", "ui/star/off"})
      AddSolid(name, {200, 180, 160, 255});
    scene.SetDrawLog(&log);
    canvas = AddCanvas();
  }
  const eng::DrawLog& Draw() {
    Frame();
    return log;
  }
  void RunFor(float seconds) { engine.Steps(static_cast<int>(seconds * 120.0f + 0.5f)); }
  int Played(const std::string& clip) { return engine.Service<eng::AudioService>().PlayCount(clip); }
  void Back() {
    Input().ScheduleBack(Next());
    engine.Steps(1);
  }

  eng::DrawLog log;
  eng::UiCanvas* canvas = nullptr;
};

}  // namespace popup_test
