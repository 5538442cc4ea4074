/*
 * Makes a preferences save succeed and then fail on a real folder, and reads from a draw log what
 * the notice puts on screen. Prefs is a shared instance, while the notice is added to one engine,
 * so the same engine has to live through all the saves. Each check steps the engine first and then
 * renders a frame into the log.
 */
#include "app/save_problem_notice.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/core/stepping.hpp"
#include "engine/render/draw_log.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/scoped_data_folder.hpp"

namespace {

// The words the headless frame drew, in draw order.
std::vector<std::string> DrawnTexts(eng::SceneRenderer& scene, eng::DrawLog& log) {
  // Without clearing, texts of earlier frames would be counted again. The log keeps this frame
  // afterwards, and the band check below relies on that.
  log.Clear();
  scene.Render();
  std::vector<std::string> texts;
  for (const eng::DrawnItem* item : log.Texts()) texts.push_back(item->name);
  return texts;
}

// A save that cannot be done is told on screen once, over whatever scene is open, for a few
// seconds; a save that works shows nothing.
TEST(SaveProblemNotice, TellsThePlayerOnceThatProgressCannotBeSaved) {
  ScopedDataFolder folder;
  eng::Engine engine;
  // An empty scene, so that whatever is drawn over it comes from the notice.
  engine.RegisterScene("Other", [](eng::Engine&, eng::Node&) {});
  eng::HeadlessRenderer renderer;
  eng::SceneRenderer scene(engine, renderer);
  eng::DrawLog log;
  scene.SetDrawLog(&log);
  AddSaveProblemNotice(engine);
  const std::string told = "Your progress cannot be saved:\na folder is in the way of prefs.xml";

  eng::Prefs& prefs = eng::Prefs::Instance();
  prefs.SetInt("currentlevel", 2);
  ASSERT_TRUE(prefs.Save());
  engine.Steps(2);
  EXPECT_TRUE(DrawnTexts(scene, log).empty()) << "nothing to tell";

  std::filesystem::remove(folder.File("prefs.xml"));
  // A folder that is not empty now holds the file's name, which makes the next save fail.
  std::filesystem::create_directories(folder.File("prefs.xml/inside"));
  ASSERT_FALSE(prefs.Save());
  engine.LoadScene("Other");  // the notice outlives scene changes
  engine.Steps(2);
  EXPECT_EQ(DrawnTexts(scene, log), std::vector<std::string>{told});
  const eng::DrawnItem* band = nullptr;
  for (const eng::DrawnItem& item : log.Items())
    if (item.kind == eng::DrawnItem::Kind::Image) band = &item;
  ASSERT_NE(band, nullptr);
  EXPECT_LT(band->max.y, 200.0f) << "a band across the top of the screen";
  EXPECT_GE(band->Size().x, 700.0f);

  // Two steps have already run since the failure, so this takes the notice past its full time.
  eng::RunFor(engine, SaveProblemNotice::kShowSeconds);
  EXPECT_TRUE(DrawnTexts(scene, log).empty()) << "gone after a few seconds";
  ASSERT_FALSE(prefs.Save());
  engine.Steps(2);
  EXPECT_TRUE(DrawnTexts(scene, log).empty()) << "told once per run";
}

}  // namespace
