// The decorative ball strip: items slide right and come back on the left in the spare picture.
#include "ui/widgets/ball_move_animation.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/ui_image.hpp"

namespace {

// Three items at x = 0, 100 and 200 with four images, the fourth being the spare. The root stays
// inactive while lists and limits are set, so the strip starts with them complete.
struct Strip {
  eng::Engine engine;
  eng::Node* root = engine.CreateNode("Strip");
  std::vector<eng::Node*> items;
  std::vector<eng::UiImage*> images;
  BallMoveAnimation* strip = nullptr;

  Strip() {
    root->SetActive(false);
    for (int i = 0; i < 3; ++i) {
      eng::Node* item = root->CreateChild("Item");
      auto* image = item->AddComponent<eng::UiImage>();
      image->SetTexture("ball/" + std::to_string(i));
      item->SetLocalPosition({100.0f * static_cast<float>(i), 7.0f});
      items.push_back(item);
      images.push_back(image);
    }
    auto* spare = root->CreateChild("Spare")->AddComponent<eng::UiImage>();
    spare->SetTexture("ball/spare");
    images.push_back(spare);
    strip = root->AddComponent<BallMoveAnimation>();
    strip->lsObj = items;
    strip->lsImg = images;
    strip->posStart = -50.0f;
    strip->posEnd = 240.0f;
    strip->speed = 120.0f;  // one unit a step
    root->SetActive(true);
  }
};

TEST(BallMoveAnimation, ItemsSlideAndComeBackInTheSparePicture) {
  Strip s;
  EXPECT_EQ(s.strip->chooseImg, s.images[3]) << "the image after the last item is the spare";
  s.engine.Steps(10);
  EXPECT_NEAR(s.items[0]->LocalPosition().x, 11.0f, 1e-3f) << "one unit a step, and one as it is shown";
  EXPECT_NEAR(s.items[1]->LocalPosition().y, 7.0f, 1e-6f);
  // Item 2 started at 200: it reaches 240 and passes it a step later.
  s.engine.Steps(29);
  // That makes 39 steps and the one unit on showing: 200 + 40 = 240. Reaching posEnd exactly does
  // not wrap the item yet.
  EXPECT_NEAR(s.items[2]->LocalPosition().x, 240.0f, 1e-3f);
  EXPECT_EQ(s.images[2]->TextureName(), "ball/2");
  s.engine.Steps(1);
  EXPECT_NEAR(s.items[2]->LocalPosition().x, -50.0f, 1e-3f);
  EXPECT_NEAR(s.items[2]->LocalPosition().y, 7.0f, 1e-6f) << "its height stays";
  // The wrap at 241 swaps the two pictures, so the one the item carried is now held by the spare
  // image.
  EXPECT_EQ(s.images[2]->TextureName(), "ball/spare");
  EXPECT_EQ(s.images[3]->TextureName(), "ball/2");
}

TEST(BallMoveAnimation, StopsWhileHiddenAndSlidesAgainWhenShown) {
  Strip s;
  s.engine.Steps(5);
  const float at = s.items[0]->LocalPosition().x;
  s.root->SetActive(false);
  s.engine.Steps(20);
  EXPECT_EQ(s.items[0]->LocalPosition().x, at);
  s.root->SetActive(true);
  s.engine.Steps(5);
  // Five steps and the one unit on showing make 6. A loop left over from before the hiding would
  // move the item twice a step and overshoot this.
  EXPECT_NEAR(s.items[0]->LocalPosition().x, at + 6.0f, 1e-3f) << "one loop, started again";
}

}  // namespace
