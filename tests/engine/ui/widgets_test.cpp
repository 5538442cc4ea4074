// Labels, toggles and text fields.
#include <gtest/gtest.h>

#include "engine/ui/label.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace eng {
namespace {

using test::UiScene;

// Taps here hit a widget placed with no offset, as it sits in the middle of the 720 x 1280 screen.
constexpr Vec2 kCentre{360, 640};

// Screen box around the non-black pixels of the frame (x0, y0, x1, y1 in screen points); all -1 if none.
std::array<int, 4> InkBox(const std::vector<std::uint8_t>& px) {
  std::array<int, 4> box{-1, -1, -1, -1};
  for (int y = 0; y < 1280; ++y)
    for (int x = 0; x < 720; ++x) {
      // Four bytes a pixel, rows stored from the top down.
      const std::size_t i = (static_cast<std::size_t>(y) * 720 + x) * 4;
      // Alpha is left out of the sum, so an opaque black background does not count as ink.
      if (px[i] + px[i + 1] + px[i + 2] == 0) continue;
      // Turned to y up, to match layout coordinates: row 0 becomes 1279.
      const int sy = 1279 - y;
      // The first ink pixel seeds all four sides. Without this, the minimum would keep the -1 that
      // stands for an empty frame.
      if (box[0] < 0) box = {x, sy, x, sy};
      box = {std::min(box[0], x), std::min(box[1], sy), std::max(box[2], x), std::max(box[3], sy)};
    }
  return box;
}

TEST(Label, DrawsAlignedTextInItsRectangle) {
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
  };
  // Three pairs along the diagonal try every horizontal and every vertical alignment once.
  const Case cases[] = {{HorizontalAlign::Left, VerticalAlign::Top},
                        {HorizontalAlign::Center, VerticalAlign::Middle},
                        {HorizontalAlign::Right, VerticalAlign::Bottom}};
  for (const Case& c : cases) {
    UiScene s;
    Node* node = UiScene::AddRect(s.AddCanvas()->GetNode(), "Score", {}, {600, 300});
    auto* label = node->AddComponent<Label>();
    label->SetText("12.345");
    label->SetFontSize(40);
    label->SetAlignment(c.h, c.v);
    const auto box = InkBox(s.Frame());
    // Stops here when nothing was drawn, as the box of -1s would make the later size checks
    // misleading.
    ASSERT_GE(box[0], 0) << "some ink";
    const int width = box[2] - box[0], height = box[3] - box[1];
    EXPECT_GT(width, 80);
    EXPECT_LT(width, 200);
    EXPECT_GT(height, 20);
    EXPECT_LT(height, 45) << "about the font size";
    // The rectangle spans x 60..660 and y 490..790.
    if (c.h == HorizontalAlign::Left) {
      EXPECT_LT(box[0], 70);
    }
    if (c.h == HorizontalAlign::Center) {
      // The tolerance covers the blank space around the glyphs, as it is the ink that is measured
      // and not the text's layout box.
      EXPECT_NEAR((box[0] + box[2]) / 2.0, 360, 4);
    }
    if (c.h == HorizontalAlign::Right) {
      EXPECT_GT(box[2], 650);
    }
    if (c.v == VerticalAlign::Top) {
      // The rectangle's top is 790. The line has some room above its digits, so the ink only has
      // to come within 20 units of it.
      EXPECT_GT(box[3], 770);
    }
    if (c.v == VerticalAlign::Middle) {
      EXPECT_NEAR((box[1] + box[3]) / 2.0, 640, 6);
    }
    if (c.v == VerticalAlign::Bottom) {
      EXPECT_LT(box[1], 505);
    }
  }
}

TEST(Label, ShrinksToFitItsRectangleWhenAsked) {
  // A word that is wider than its rectangle at the asked size: it overflows unless shrunk.
  for (const bool shrink : {false, true}) {
    UiScene s;
    Node* node = UiScene::AddRect(s.AddCanvas()->GetNode(), "Replay", {}, {120, 60});
    auto* label = node->AddComponent<Label>();
    label->SetText("Replay");
    label->SetFontSize(40);
    label->SetShrinkToFit(shrink);
    const auto box = InkBox(s.Frame());
    ASSERT_GE(box[0], 0) << "some ink";
    // The rectangle spans x 300..420.
    if (shrink) {
      // One unit of slack on either side for smoothed glyph edges.
      EXPECT_GE(box[0], 299);
      EXPECT_LE(box[2], 421);
      EXPECT_GT(box[2] - box[0], 100) << "it still fills the width";
    } else {
      // The unshrunk run shows that the word really is too wide, so the shrunk run cannot pass
      // merely because the text was short.
      EXPECT_LT(box[0], 295) << "too wide at 40 units";
    }
  }
}

TEST(Label, WrapsAtSpacesAndShrinksUntilTheBlockFits) {
  UiScene s;
  Node* node = UiScene::AddRect(s.AddCanvas()->GetNode(), "Body", {}, {400, 200});
  auto* label = node->AddComponent<Label>();
  label->SetText(
      "A long body text that needs several lines to fit inside its panel without running out of it");
  label->SetFontSize(40);
  label->SetWordWrap(true);
  label->SetShrinkToFit(true);
  // The log gives the pixel size chosen for the text, which cannot be read from the frame. It has
  // to be set before the frame is drawn.
  DrawLog log;
  s.scene.SetDrawLog(&log);
  const auto box = InkBox(s.Frame());
  ASSERT_GE(box[0], 0);
  // The rectangle spans x 160..560 and y 540..740.
  EXPECT_GE(box[0], 159);
  EXPECT_LE(box[2], 561);
  EXPECT_GE(box[1], 539);
  EXPECT_LE(box[3], 741);
  const DrawnItem* text = log.Texts().front();
  // A block taller than three times its font size cannot be a single line.
  EXPECT_GT(text->Size().y, 3.0f * static_cast<float>(text->pixelSize)) << "several lines";
  EXPECT_LT(text->pixelSize, 40);
  // The lower bound catches a search that shrinks much further than needed, which the box checks
  // above would let through.
  EXPECT_GE(text->pixelSize, 20) << "no smaller than it must be";
}

TEST(Label, ItsOutlineAndShadowFadeWithIt) {
  UiScene s;
  Node* node = UiScene::AddRect(s.AddCanvas()->GetNode(), "Praise", {}, {600, 200});
  auto* label = node->AddComponent<Label>();
  label->SetText("Cool");
  label->SetFontSize(80);
  label->SetOutline(Color::White(), 6.0f);
  label->SetShadow(Color::Black(), {0.0f, -8.0f});
  label->SetAlpha(0.0f);
  // InkBox gives -1 when no pixel is lit, so a value below zero means the white outline has gone
  // along with the letters.
  EXPECT_LT(InkBox(s.Frame())[0], 0) << "a faded-out text leaves no rim behind";
  label->SetAlpha(1.0f);
  EXPECT_GE(InkBox(s.Frame())[0], 0);
}

TEST(DrawLog, NotesEachPictureAndTextWithItsPixelBox) {
  UiScene s;
  s.AddSolid("panel", {200, 100, 50, 255});
  UiCanvas* canvas = s.AddCanvas();
  UiImage* image = UiScene::AddImage(canvas->GetNode(), "Panel", {0, 100}, {200, 100});
  image->SetTexture("panel");
  image->SetAlpha(0.5f);
  auto* label = UiScene::AddRect(canvas->GetNode(), "Score", {0, -100}, {400, 80})->AddComponent<Label>();
  label->SetText("1.234");
  label->SetFontSize(40);
  DrawLog log;
  s.scene.SetDrawLog(&log);
  s.Frame();
  const DrawnItem* panel = log.FindPicture("panel");
  ASSERT_NE(panel, nullptr);
  // The panel's centre is at x 360 and it is 200 wide, so it spans 260..460.
  EXPECT_FLOAT_EQ(panel->min.x, 260.0f);
  EXPECT_FLOAT_EQ(panel->max.x, 460.0f);
  // The centre is at y 740 counted up, so the top edge is at 790, which is 1280 - 790 = 490
  // counted down. The label below, at 540 up, comes to 740 down in the same way.
  EXPECT_FLOAT_EQ(panel->min.y, 490.0f) << "pixels run down from the top";
  EXPECT_FLOAT_EQ(panel->color.a, 0.5f);
  const DrawnItem* text = log.FindText("1.234");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->pixelSize, 40);
  EXPECT_NEAR(text->Center().x, 360.0f, 3.0f);
  EXPECT_NEAR(text->Center().y, 740.0f, 6.0f);
  // Hidden things are not drawn, so not noted; each frame starts a fresh log.
  label->GetNode().SetActive(false);
  s.Frame();
  // The picture count is still 1 after two frames, so entries do not pile up.
  EXPECT_EQ(log.FindText("1.234"), nullptr);
  EXPECT_EQ(log.CountPictures("panel"), 1);
}

TEST(Label, LinesOutlineAndTheCache) {
  UiScene s;
  Node* node = UiScene::AddRect(s.AddCanvas()->GetNode(), "Combo", {}, {600, 400});
  auto* label = node->AddComponent<Label>();
  label->SetFontSize(40);
  label->SetText("Combo");
  const auto one = InkBox(s.Frame());
  label->SetText("Combo\nx3");
  const auto two = InkBox(s.Frame());
  // The second line sits a full line spacing below the first, and that spacing is larger than the
  // ink of one line, so the block exceeds twice the single height.
  EXPECT_GT(two[3] - two[1], 2 * (one[3] - one[1])) << "two lines stand taller than two line heights of ink";

  // Back to the first text, so that its left edge can be compared with the box taken before.
  label->SetText("Combo");
  label->SetOutline(Color{1, 0, 0, 1}, 3);
  const auto outlined = InkBox(s.Frame());
  EXPECT_EQ(outlined[0], one[0] - 3) << "the outline grows the text by its width";

  // Counted after the outlined text has been drawn once, so a repeat of the same frame must find
  // all it needs in the cache.
  const std::size_t cached = s.scene.Text().CachedLines();
  s.Frame();
  EXPECT_EQ(s.scene.Text().CachedLines(), cached) << "the same text is not rendered again";
  node->SetActive(false);
  // The loop renders kKeepFrames + 2 frames with the label hidden, enough for the lines it used to
  // go past their keeping time.
  for (int i = 0; i <= TextCache::kKeepFrames + 1; ++i) s.scene.Render();
  EXPECT_EQ(s.scene.Text().CachedLines(), 0u) << "unused lines are dropped";

  // A font that cannot be opened gives a null line, not a crash, so users of Get have to expect
  // null.
  TextCache missing(s.renderer, "/nonexistent/font.ttf");
  EXPECT_EQ(missing.Get("x", 20), nullptr);
}

TEST(Label, ScaledTextKeepsItsShapeAndFewRenderedSizes) {
  UiScene s;
  Node* node = UiScene::AddRect(s.AddCanvas()->GetNode(), "Praise", {}, {600, 300});
  auto* label = node->AddComponent<Label>();
  label->SetText("Awesome!");
  label->SetFontSize(40);
  const auto base = InkBox(s.Frame());
  const int baseWidth = base[2] - base[0];
  for (float scale : {0.5f, 2.0f, 3.3f}) {
    node->SetLocalScale(scale);
    const auto box = InkBox(s.Frame());
    // The allowance is 6 percent of the expected width, so it grows with the scale and large text
    // is not judged more strictly than small.
    EXPECT_NEAR(box[2] - box[0], baseWidth * scale, baseWidth * scale * 0.06) << "scale " << scale;
  }
  // A grow from a quarter to one and a quarter of the size, frame by frame, quicker than the cache
  // forgets, on a fresh cache.
  UiScene grow;
  Node* praise = UiScene::AddRect(grow.AddCanvas()->GetNode(), "Praise", {}, {600, 300});
  praise->AddComponent<Label>()->SetText("Awesome!");
  praise->GetComponent<Label>()->SetFontSize(40);
  // The size goes from 40 * 0.25 = 10 to 40 * 1.25 = 50 pixels, 41 whole sizes. A frame adds 0.02
  // * 40 = 0.8 pixels, less than one, so no whole size is skipped.
  for (int i = 0; i <= 50; ++i) {
    praise->SetLocalScale(0.25f + i / 50.0f);
    grow.scene.Render();
  }
  EXPECT_LE(grow.scene.Text().CachedLines(), 34u) << "of 41 pixel sizes passed, large ones share renderings";
}

TEST(Toggle, ClickFlipsAndTellsButCodeOnlyRepaints) {
  UiScene s;
  UiImage* image = UiScene::AddImage(s.AddCanvas()->GetNode(), "Sound", {}, {100, 100});
  auto* toggle = image->GetNode().AddComponent<Toggle>();
  // The picture for the current state is put on at once, before any click; the toggle starts
  // switched on.
  toggle->SetPicture(image, "sound_on", "sound_off");
  std::vector<bool> told;
  toggle->AddListener([&](bool on) { told.push_back(on); });
  EXPECT_EQ(image->TextureName(), "sound_on");

  s.Tap(kCentre);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(image->TextureName(), "sound_off");
  s.Tap(kCentre);
  EXPECT_EQ(told, (std::vector<bool>{false, true}));

  // The second tap had turned it on, so this is a real change: the picture must follow although no
  // listener is called.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(image->TextureName(), "sound_off");
  toggle->SetInteractable(false);
  s.Tap(kCentre);
  EXPECT_FALSE(toggle->IsOn());
  // Still the two taps from before: neither the silent change nor the tap on the disabled toggle
  // was reported.
  EXPECT_EQ(told.size(), 2u);
}

TEST(TextField, TypedTextWhileFocused) {
  UiScene s;
  UiCanvas* canvas = s.AddCanvas();
  UiImage* box = UiScene::AddImage(canvas->GetNode(), "Rows", {}, {200, 60});
  auto* field = box->GetNode().AddComponent<TextField>();
  auto* text = UiScene::AddRect(box->GetNode(), "Text", {}, {200, 60})->AddComponent<Label>();
  auto* hint = UiScene::AddRect(box->GetNode(), "Hint", {}, {200, 60})->AddComponent<Label>();
  // The first label shows the typed text, the second is visible only while the field is empty.
  field->SetLabels(text, hint);
  field->SetCharacterLimit(4);
  std::vector<std::string> changes, ends;
  field->AddValueChangedListener([&](const std::string& t) { changes.push_back(t); });
  field->AddEndEditListener([&](const std::string& t) { ends.push_back(t); });
  // A second image away from the field, to be pressed later to take the focus from it.
  UiScene::AddImage(canvas->GetNode(), "Elsewhere", {0, 300}, {100, 100});

  s.Input().ScheduleText(s.Next(), "7");  // not focused yet: ignored
  s.engine.Step();
  EXPECT_TRUE(field->Text().empty());
  EXPECT_TRUE(hint->GetNode().ActiveSelf());

  s.Tap(kCentre);
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(s.Input().WantsText());
  s.Input().ScheduleText(s.Next(), "1");
  // Falls in the same step as the "1", yet the two are applied in order and reported separately.
  s.Input().ScheduleText(s.Next(), "8é");
  // The é is two bytes in UTF-8, so removing a single byte would leave a broken character behind.
  s.Input().Schedule(s.Next() + 1, {InputKind::Backspace, 0, {}, {}});  // removes the whole é
  // Without its line break the text is "234". After "18" there is room for two more characters,
  // which gives "1823".
  s.Input().ScheduleText(s.Next() + 2, "\n234");                        // line breaks dropped, cut at 4
  s.engine.Steps(3);
  EXPECT_EQ(field->Text(), "1823");
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "18é", "18", "1823"}));
  EXPECT_FALSE(hint->GetNode().ActiveSelf());

  s.Tap(kCentre + Vec2{0, 300});  // a press elsewhere ends the edit
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(s.Input().WantsText());
  EXPECT_EQ(ends, (std::vector<std::string>{"1823"}));
  // While focused, the label may also hold a caret, so the shown text is compared only once the
  // edit has ended.
  EXPECT_EQ(text->Text(), "1823") << "no caret without focus";

  s.Tap(kCentre);
  s.Input().Schedule(s.Next(), {InputKind::Submit, 0, {}, {}});
  s.engine.Step();
  EXPECT_FALSE(field->IsFocused());
  // Submit reports the end of the edit even though nothing was typed this time.
  EXPECT_EQ(ends.size(), 2u);

  field->SetText("18");
  field->SetText("18");  // unchanged: no second notice
  EXPECT_EQ(changes.back(), "18");
  // Four notices from typing and one from the first SetText, so a change made by code is reported
  // as well.
  EXPECT_EQ(changes.size(), 5u);
}

}  // namespace
}  // namespace eng
