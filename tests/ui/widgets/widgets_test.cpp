// The count-down clock, the fill bar and the coin counter, as drawn.
#include <gtest/gtest.h>

#include "engine/render/draw_log.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/data_controller.hpp"
#include "ui/widgets/coin_field.hpp"
#include "ui/widgets/digital_clock.hpp"
#include "ui/widgets/ui_energy_bar.hpp"

namespace {

class WidgetScene : public eng::test::UiScene {
 public:
  WidgetScene() {
    scene.SetDrawLog(&log);
    root = &AddCanvas()->GetNode();
  }
  // Renders a frame first, then returns the first text drawn, or an empty string if there is none.
  // The tests keep a single label in the scene so that the first is the right one.
  std::string Shown() {
    Frame();
    const auto texts = log.Texts();
    return texts.empty() ? std::string{} : texts.front()->name;
  }
  eng::DrawLog log;
  eng::Node* root = nullptr;
};

DigitalClock* Clock(WidgetScene& s, float seconds) {
  eng::Node* node = eng::test::UiScene::AddRect(*s.root, "Clock", {}, {200, 80});
  node->AddComponent<eng::Label>()->SetFontSize(40);
  auto* clock = node->AddComponent<DigitalClock>();
  clock->timeCount = seconds;
  return clock;
}

// Whole seconds are rounded down: 10 less one short frame is just under 10 and reads 9. Reaching
// zero and calling back are separate frames, so the last 0 is seen before the callback runs.
TEST(DigitalClock, FirstFrameTakesItsTimeOffAndTheCallbackComesAFrameAfterZero) {
  WidgetScene s;
  DigitalClock* clock = Clock(s, 10.0f);
  int calls = 0;
  long long calledAt = -1;
  clock->Activate("0", true, [&] {
    ++calls;
    calledAt = s.engine.Time().frameCount;
  });
  s.engine.Steps(1);
  EXPECT_EQ(s.Shown(), "9") << "the first frame's time is off before drawing";
  // Run until the time left falls below zero: the display reads 0 and nothing is called yet.
  long long below = -1;
  // The bound keeps a clock that never runs out from hanging the test; below then stays -1 and the
  // assertion after the loop fails.
  for (int i = 0; i < 1300 && below < 0; ++i) {
    s.engine.Steps(1);
    if (clock->timeCount < 0.0f) below = s.engine.Time().frameCount;
  }
  ASSERT_GT(below, 0);
  EXPECT_EQ(s.Shown(), "0");
  EXPECT_EQ(calls, 0);
  s.engine.Steps(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledAt, below + 1);
  EXPECT_FALSE(clock->IsRunning());
  s.engine.Steps(10);
  EXPECT_EQ(calls, 1) << "once";
}

TEST(DigitalClock, MinutesAndSecondsPauseAndStop) {
  WidgetScene s;
  // 75.5 seconds is one minute and 15.5 seconds. The spare half second keeps the first frame from
  // turning 01:15 into 01:14.
  DigitalClock* clock = Clock(s, 75.5f);
  int calls = 0;
  clock->Activate("00", false, [&] { ++calls; });
  s.engine.Steps(1);
  EXPECT_EQ(s.Shown(), "01:15");
  clock->Pause();
  s.engine.Steps(240);
  EXPECT_EQ(s.Shown(), "01:15") << "paused keeps the time";
  // Stop clears the display to 00:00 but does not count as running out, so the callback stays
  // silent.
  clock->Stop();
  EXPECT_EQ(s.Shown(), "00:00");
  s.engine.Steps(5);
  EXPECT_EQ(calls, 0) << "a stopped clock calls nothing";
}

TEST(UIEnergyBar, TweensItsFillAndIgnoresNegativeAmounts) {
  WidgetScene s;
  s.AddSolid("bar", {250, 200, 40, 255});
  eng::Node* node = eng::test::UiScene::AddRect(*s.root, "Bar", {}, {400, 40});
  node->SetActive(false);  // the bar reads its fields when it wakes
  auto* fill = node->AddComponent<eng::UiImage>();
  fill->SetTexture("bar");
  // A filled image is drawn only as wide as its amount, so on this 400-wide bar an amount of 0.5
  // should measure 200.
  fill->SetType(eng::ImageType::Filled);
  auto* bar = node->AddComponent<UIEnergyBar>();
  bar->fill = fill;
  bar->startValue = 0.0f;
  node->SetActive(true);
  int updates = 0, completes = 0;
  // A negative amount is dropped whole: no tween starts, neither callback runs and the bar stays
  // at its start value of 0.
  bar->UpdateValue(
      -0.5f, [&] { ++updates; }, [&] { ++completes; });
  s.engine.Steps(30);
  EXPECT_EQ(updates + completes, 0);
  EXPECT_EQ(s.log.FindPicture("bar"), nullptr);
  s.Frame();
  EXPECT_EQ(s.log.FindPicture("bar"), nullptr) << "empty: nothing drawn";

  bar->UpdateValue(
      0.5f, [&] { ++updates; }, [&] { ++completes; });
  // Checked twice to catch the tween under way: after 12 steps the bar is short of 200, and after
  // 20 more it has settled there and completed once.
  s.engine.Steps(12);
  s.Frame();
  ASSERT_NE(s.log.FindPicture("bar"), nullptr);
  EXPECT_LT(s.log.FindPicture("bar")->Size().x, 200.0f) << "still filling";
  s.engine.Steps(20);
  s.Frame();
  EXPECT_NEAR(s.log.FindPicture("bar")->Size().x, 200.0f, 0.5f);
  EXPECT_GE(updates, 20);
  EXPECT_EQ(completes, 1);
  // This is the width of the full bar, not of the half that is filled.
  EXPECT_FLOAT_EQ(bar->GetFillWidth(), 400.0f);
}

TEST(CoinField, ShowsThePlayersCoinsWhenItStarts) {
  // Declared ahead of StartUp so the folder is in place before the player data is loaded, and it
  // outlives the scene built below.
  ScopedDataFolder folder;
  DataController::StartUp();
  // The coins are set before the field exists because it shows the total it finds when it starts.
  DataController::Instance().Player.TotalCoin = 1250;
  WidgetScene s;
  eng::Node* node = eng::test::UiScene::AddRect(*s.root, "Coins", {}, {200, 80});
  node->AddComponent<eng::Label>()->SetFontSize(40);
  auto* coins = node->AddComponent<CoinField>();
  // The label has to be assigned before the engine steps, since the field writes to it on
  // starting.
  coins->txtCoin = node->GetComponent<eng::Label>();
  s.engine.Steps(2);
  EXPECT_EQ(CoinField::Instance(), coins);
  EXPECT_EQ(s.Shown(), "1250");
}

}  // namespace
