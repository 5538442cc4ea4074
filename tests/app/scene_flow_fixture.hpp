#pragma once
// The game as the program starts it (headless): start-up, the splash, the preload screen and the
// map, with every picture of the art, a log of what each frame drew and the sounds asked for.
// Touches go through the input queue, as the window's do; positions are found in what was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/startup.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/stepping.hpp"
#include "engine/render/draw_log.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/input_queue.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "player/pref_keys.hpp"

namespace flow_test {

class SceneFlow : public ::testing::Test {
 protected:
  // Starts the game as `hexpop --headless` does, after storing `prefs` (key, value): progress of a
  // player who has played before.
  void Start(const std::vector<std::pair<std::string, int>>& prefs = {}, AppOptions options = {}) {
    if (!prefs.empty()) eng::Prefs::Instance().SetInt(PrefKey::FirstTimePlay, 0);
    for (const auto& [key, value] : prefs) eng::Prefs::Instance().SetInt(key, value);
    ASSERT_TRUE(eng::Prefs::Instance().Save());
    Boot(options);
  }
  // A new run in the same data folder, as when the player starts the game again.
  void Restart(AppOptions options = {}) {
    m_scene.reset();
    m_renderer.reset();
    engine.reset();
    eng::Prefs::ReloadInstance();
    scenes.clear();
    Boot(options);
  }
  void Boot(AppOptions options) {
    options.headless = true;
    engine = std::make_unique<eng::Engine>();
    engine->OnSceneLoaded([this](const std::string& name) { scenes.push_back(name); });
    ASSERT_TRUE(StartUp(*engine, options));
    const int width = options.size ? options.size->width : 720;
    const int height = options.size ? options.size->height : 1280;
    m_renderer = std::make_unique<eng::HeadlessRenderer>(width, height);
    m_scene = std::make_unique<eng::SceneRenderer>(*engine, *m_renderer);
    m_scene->SetDrawLog(&log);
  }
  // Runs until the scene is open (and one step more, so it has laid itself out).
  bool RunUntilScene(const std::string& name, double seconds = 5.0) {
    for (int i = 0; i < eng::StepsFor(seconds); ++i) {
      if (engine->ActiveSceneName() == name) {
        engine->Step();
        return true;
      }
      engine->Step();
    }
    return false;
  }
  void RunFor(double seconds) { engine->Steps(eng::StepsFor(seconds)); }
  const eng::DrawLog& Draw() {
    log.Clear();
    m_scene->Render();
    return log;
  }
  // Draws only what changed since the frame before, as the window does; false when nothing did.
  bool DrawChanges() {
    log.Clear();
    return m_scene->RenderChanges();
  }
  eng::InputQueue& Input() { return engine->Service<eng::InputQueue>(); }
  long long Next() const { return engine->Time().frameCount + 1; }
  // Screen point (reference units, y up) of a pixel box's centre on the 720 x 1280 picture.
  static eng::Vec2 ScreenPoint(const eng::DrawnItem& item) {
    return {item.Center().x, 1280.0f - item.Center().y};
  }
  // Taps where `text` was drawn; false when it was not.
  bool TapText(const std::string& text, double settle = 0.1) {
    const eng::DrawnItem* item = Draw().FindText(text);
    if (!item) return false;
    Input().ScheduleTap(Next(), ScreenPoint(*item));
    RunFor(settle);
    return true;
  }
  void Back() {
    Input().ScheduleBack(Next());
    engine->Steps(2);
  }
  int Played(const std::string& clip) { return engine->Service<eng::AudioService>().PlayCount(clip); }
  static int Stored(const std::string& key, int absent = -100) {
    return eng::Prefs::Instance().GetInt(key, absent);
  }

  ScopedDataFolder folder;
  std::unique_ptr<eng::Engine> engine;
  std::vector<std::string> scenes;  // every scene opened, in order
  eng::DrawLog log;

 private:
  std::unique_ptr<eng::HeadlessRenderer> m_renderer;
  std::unique_ptr<eng::SceneRenderer> m_scene;
};

}  // namespace flow_test
