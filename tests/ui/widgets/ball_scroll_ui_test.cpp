// The strip of balls the player can tug: it rolls at its pace, stops where the finger lets go, and
// a tug that moved it sends the balls racing for a second.
#include "ui/widgets/ball_scroll_ui.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/draw_log.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "ui/widgets/ball_move_animation.hpp"

namespace {

class StripScene : public eng::test::UiScene {
 public:
  StripScene() {
    scene.SetDrawLog(&log);
    std::vector<std::string> pictures;
    for (int i = 0; i < 13; ++i) {
      pictures.push_back("ball" + std::to_string(i));
      AddSolid(pictures.back(), {200, 60 + 10 * i, 90, 255});
    }
    strip = BuildBallStrip(AddCanvas()->GetNode(), 0.0f, pictures);
    engine.Steps(2);
  }
  // Where the sixth ball is drawn (pixel x of its middle), or -1e9 when it is not.
  float SixthBallX() {
    Frame();
    const eng::DrawnItem* ball = log.FindPicture("ball5");
    return ball ? ball->Center().x : -1e9f;
  }
  // How far the sixth ball is drawn to move over `seconds`.
  float Rolled(float seconds) {
    const float from = SixthBallX();
    engine.Steps(static_cast<int>(seconds * 120.0f));
    return SixthBallX() - from;
  }
  eng::DrawLog log;
  BallScrollUI* strip = nullptr;
};

TEST(BallScrollUI, RollsAtItsPaceAndRacesForASecondAfterATug) {
  StripScene s;
  EXPECT_NEAR(s.Rolled(0.5f), BallScrollUI::kRestSpeed * 0.5f, 1.0f) << "its own pace";
  s.Drag({360.0f, 640.0f}, {520.0f, 640.0f}, 8);
  // Let go, the strip coasts no further on: it only springs back.
  eng::RectTransform& content = *s.strip->scrollRect->Content();
  const float released = content.AnchoredPosition().x;
  ASSERT_GT(released, 10.0f) << "the tug stretched it";
  float furthest = released;
  for (int step = 0; step < 48; ++step) {
    s.engine.Steps(1);
    furthest = std::max(furthest, content.AnchoredPosition().x);
  }
  EXPECT_FLOAT_EQ(furthest, released);
  EXPECT_NEAR(content.AnchoredPosition().x, 0.0f, 1.0f) << "back in place";
  EXPECT_NEAR(s.Rolled(0.4f), BallScrollUI::kFlickSpeed * 0.4f, 2.0f) << "racing";
  s.engine.Steps(48);
  EXPECT_NEAR(s.Rolled(0.5f), BallScrollUI::kRestSpeed * 0.5f, 1.0f) << "and back to its pace";
}

TEST(BallScrollUI, ATapThatMovesNothingLeavesThePaceAlone) {
  StripScene s;
  s.Tap({360.0f, 640.0f});
  EXPECT_NEAR(s.Rolled(0.5f), BallScrollUI::kRestSpeed * 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(s.strip->ballAnim->speed, BallScrollUI::kRestSpeed);
}

}  // namespace
