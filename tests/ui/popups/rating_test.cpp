// The rating texts, the rating prompt and the star display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "engine/core/node.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/services/analytics.hpp"
#include "engine/store/text_resource.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_image.hpp"
#include "popup_fixture.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/popups/rate_game_popup.hpp"
#include "ui/popups/ui_rate.hpp"
#include "ui/popups/xml_rate.hpp"

namespace popup_test {
namespace {

// Points the assets at a scratch folder for the test's life.
class ScratchAssets {
 public:
  // m_old takes the current root before the body changes it, so the destructor can put it back.
  // The object's address goes into the folder name, which keeps two scratch folders alive at the
  // same time in one process apart.
  ScratchAssets() : m_old(eng::AssetsRoot()) {
    m_root = std::filesystem::temp_directory_path() /
             ("hexpop_rate_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(m_root);
    eng::SetAssetsRoot(m_root.string());
  }
  // The old root comes back first, so the assets never point at a folder that is already deleted.
  ~ScratchAssets() {
    eng::SetAssetsRoot(m_old);
    std::filesystem::remove_all(m_root);
  }
  // Takes the resource path without its extension, as LoadFromResources does. An output stream
  // creates no folders, so the parents are made first; the temporary stream closes at the end of
  // its statement, so the next read finds the whole text.
  void Write(const std::string& resource, const std::string& text) {
    const std::filesystem::path file = m_root / (resource + ".xml");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

 private:
  std::string m_old;
  std::filesystem::path m_root;
};

// A complete document of five values. The given text is value 0, the body, and "T" is value 1, the
// title; the attribute on the first string shows that the parser passes over attributes.
std::string Resources(const std::string& first) {
  return "<resources><string lang=\"x\">" + first +
         "</string><string>T</string><string>D</string>"
         "<string>N</string><string>S</string></resources>";
}

TEST(XMLRate, PathsAndFallbacks) {
  ScratchAssets assets;
  // Nothing shipped at all: the built-in English texts.
  EXPECT_EQ(XMLRate::ForLanguage("de").Value(XMLRate::Decline), "No, thanks");
  // A missing file still gives five texts, unlike a file that is there but cannot be used, which
  // gives no value at all further down.
  EXPECT_EQ(XMLRate::LoadFromResources("RateGame/Languages/values-de/strings")->Values.size(), 5u);

  assets.Write("RateGame/Languages/values/strings", Resources("fallback"));
  assets.Write("RateGame/Languages/values-de/strings", Resources("deutsch"));
  // The string and its root are left unclosed, so this is not a well-formed document; the Italian
  // one after it is well formed but has the wrong root element.
  assets.Write("RateGame/Languages/values-fr/strings", "<resources><string>cassé");
  assets.Write("RateGame/Languages/values-it/strings", "<other><string>x</string></other>");
  struct Case {
    const char* code;
    const char* body;
  };
  // Only "de" has a usable file of its own. "sv" has no folder, "fr" is broken, "it" has the wrong
  // root, and "../.." and the empty code name no language; all five must end at the shipped
  // fallback rather than at the built-in English.
  for (const Case& c : {Case{"de", "deutsch"}, Case{"sv", "fallback"}, Case{"fr", "fallback"},
                        Case{"it", "fallback"}, Case{"../..", "fallback"}, Case{"", "fallback"}})
    EXPECT_EQ(XMLRate::ForLanguage(c.code).Value(XMLRate::Body), c.body) << "language " << c.code;
  EXPECT_EQ(XMLRate::PathFor("de"), "RateGame/Languages/values-de/strings");
  EXPECT_EQ(XMLRate::PathFor("../x"), "RateGame/Languages/values/strings") << "a code never picks a folder";
  // A broken document and one that is not rating texts give none.
  EXPECT_FALSE(XMLRate::LoadFromResources("RateGame/Languages/values-fr/strings"));
  EXPECT_FALSE(XMLRate::LoadFromResources("RateGame/Languages/values-it/strings"));
  // Attributes are ignored; a short list falls back value by value.
  const XMLRate shortList = *XMLRate::Parse("<resources><string a=\"1\">only</string></resources>");
  EXPECT_EQ(shortList.Value(XMLRate::Body), "only");
  EXPECT_EQ(shortList.Value(XMLRate::Dislike), "Dislike it");
}

// Walks the real language folders, so a newly added one is checked without touching this test. The
// text cache is asked whether it covers each value, which catches a translation using characters
// the font lacks.
TEST(XMLRate, EveryShippedLanguageHasFiveTextsTheFontDraws) {
  eng::HeadlessRenderer renderer(64, 64);
  eng::TextCache text(renderer);
  int languages = 0;
  std::set<std::string> bodies;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(HEXPOP_ASSETS) + "/RateGame/Languages")) {
    const std::string folder = entry.path().filename().string();
    const std::string path = "RateGame/Languages/" + folder + "/strings";
    const std::optional<XMLRate> rate = XMLRate::LoadFromResources(path);
    ASSERT_TRUE(rate) << path;
    // Stops the test here on a wrong count, because value 0 is read by index below.
    ASSERT_EQ(rate->Values.size(), 5u) << path;
    for (const std::string& value : rate->Values) {
      EXPECT_FALSE(value.empty()) << path;
      EXPECT_TRUE(text.Covers(value)) << path << ": " << value;
    }
    bodies.insert(rate->Values[0]);
    ++languages;
  }
  EXPECT_GE(languages, 6) << "English and at least five more";
  // The set drops duplicates, so a folder whose body merely repeats another language's makes it
  // smaller than the folder count.
  EXPECT_EQ(bodies.size(), static_cast<std::size_t>(languages)) << "each its own words";
}

TEST(RateGamePopup, ShowsTheTextsOfTheLanguageAndLogsTheAnswer) {
  PopupScene s;
  ui::PopupLook look;
  look.title = "title";
  auto* popup = ui::BuildPopup<RateGamePopup>(s.canvas->GetNode(), "Rate", look);
  // The labels are assigned by hand, and SetUp then writes the language's texts into them. The
  // title starts as "title" and the button's caption starts empty, so a "T" on screen can only
  // have come from SetUp.
  popup->txtTitle = ui::PopupTitle(*popup);
  eng::Button* rate = ui::AddButton(*ui::PopupPanel(*popup), "Rate", "", {0, 0}, {300, 90}, ui::kGreenButton);
  popup->txtRateFiveStarButton = rate->GetNode().Find("Text")->GetComponent<eng::Label>();
  popup->GetNode().SetActive(true);
  popup->SetUp(*XMLRate::Parse(Resources("Body words")));
  popup->ShowUp();
  // Long enough for the popup to finish sliding in before the frame is read.
  s.RunFor(0.4f);
  const eng::DrawLog& log = s.Draw();
  EXPECT_NE(log.FindText("Body words"), nullptr);
  // The title and the rate button both say value 1.
  int titles = 0;
  // Each comparison adds 0 or 1; for a text item, name holds the words drawn.
  for (const eng::DrawnItem* item : log.Texts()) titles += item->name == "T";
  EXPECT_EQ(titles, 2);

  auto sink = std::make_unique<eng::MemoryAnalyticsSink>();
  // The reference is taken before the pointer is moved. Moving a unique_ptr hands over ownership
  // without relocating the sink, so the reference still reaches the recorded events.
  const eng::MemoryAnalyticsSink& events = *sink;
  s.engine.Service<eng::Analytics>().SetSink(std::move(sink));
  RateGamePopup::LogEventTally(20, RateGamePopup::NoThanks, "GameScene");
  ASSERT_EQ(events.EventsNamed("rate_dialog_ev").size(), 1u);
  const eng::AnalyticsEvent& event = *events.EventsNamed("rate_dialog_ev")[0];
  ASSERT_EQ(event.parameters.size(), 3u);
  using Value = std::variant<std::string, std::int64_t>;
  EXPECT_EQ(event.parameters[0], (eng::AnalyticsParameter{"rate_dialog_ev_level", Value{std::int64_t{20}}}));
  // The answer is logged as its number, and NoThanks must stay 2; reordering the answers would
  // change the meaning of logged events.
  EXPECT_EQ(event.parameters[1], (eng::AnalyticsParameter{"rate_dialog_ev_btn_clk", Value{std::int64_t{2}}}));
  // The space at the end of this key is part of the name compared, so trimming it in the popup
  // fails here.
  EXPECT_EQ(event.parameters[2], (eng::AnalyticsParameter{"rate_dialog_ev_from_where ", Value{"GameScene"}}));
}

// A row of three filled stars, 120 units apart, in the middle of the screen.
UIRate* ThreeStars(PopupScene& s) {
  eng::Node* row = ui::AddRect(s.canvas->GetNode(), "Stars", {0.5f, 0.5f}, {}, {400, 120});
  auto* stars = row->AddComponent<UIRate>();
  for (int i = 0; i < 3; ++i) {
    // The offsets come out as -120, 0 and 120. Pushing the stars from left to right matters, since
    // UIRate fills them in list order.
    auto* star =
        ui::AddRect(*row, "Star", {0.5f, 0.5f}, {-120.0f + 120.0f * static_cast<float>(i), 0}, {100, 100})
            ->AddComponent<eng::UiImage>();
    star->SetTexture("ui/star/on");
    stars->fillAvatars.push_back(star);
  }
  return stars;
}

TEST(UIRate, EnableAndReplaceModes) {
  struct Case {
    int rate;
    UIRateType type;
    int shown;   // stars drawn
    int filled;  // of them with the filled picture
  };
  // Replace keeps all three stars and swaps pictures, so a rate of 2 draws two filled and one
  // empty. Enable draws just the earned ones, so 1 draws a single star. Rates outside the range
  // are clamped: -1 shows none and 5 shows three.
  for (const Case& c : {Case{0, UIRateType::Replace, 3, 0}, Case{2, UIRateType::Replace, 3, 2},
                        Case{3, UIRateType::Enable, 3, 3}, Case{1, UIRateType::Enable, 1, 1},
                        Case{-1, UIRateType::Enable, 0, 0}, Case{5, UIRateType::Enable, 3, 3}}) {
    // A new scene for each case, so no star hidden or swapped by the previous one carries over.
    PopupScene s;
    UIRate* stars = ThreeStars(s);
    stars->fillSprite = "ui/star/on";
    stars->emptySprite = "ui/star/off";
    stars->emptyAlpha = 0.6f;
    stars->SetUp(c.rate, c.type);
    s.RunFor(0.2f);
    const eng::DrawLog& log = s.Draw();
    EXPECT_EQ(log.CountPictures("ui/star/on") + log.CountPictures("ui/star/off"), c.shown)
        << "rate " << c.rate;
    EXPECT_EQ(log.CountPictures("ui/star/on"), c.filled) << "rate " << c.rate;
    // Only the Replace cases with rates 0 and 2 leave an empty star to check; in the others this
    // lookup finds nothing.
    if (const eng::DrawnItem* empty = log.FindPicture("ui/star/off")) {
      EXPECT_NEAR(empty->color.a, 0.6f, 0.01f);
    }
  }
}

// Follows two earned stars along one timeline. Star 0 waits until 0.5 s, shows at 0.6 s and pops
// at 0.8 s; star 1 runs 0.3 s behind and pops at 1.1 s. The times passed to RunFor add up, so
// changing one shifts each later check.
TEST(UIRate, EarnedStarsPopInTurnWithTheirSounds) {
  PopupScene s;
  UIRate* stars = ThreeStars(s);
  stars->hasEffect = true;
  stars->EffectSounds = {"SfxStar1", "SfxStar2", "SfxStar3"};
  stars->SetUp(2, UIRateType::Enable);
  // Star i waits 0.3 i + 0.5 s, fades in 0.1 s later, then rises and grows for 0.2 s.
  s.RunFor(0.55f);
  EXPECT_EQ(s.Draw().CountPictures("ui/star/on"), 0) << "both still transparent";
  s.RunFor(0.2f);  // 0.75 s: the first is up and large
  // This points into the scene's one log, so it has to be read before the next frame is drawn.
  const eng::DrawnItem* first = s.Draw().FindPicture("ui/star/on");
  ASSERT_NE(first, nullptr);
  EXPECT_GT(first->Size().x, 180.0f) << "grown by 100 units";
  // Screen y grows downwards, so risen means a smaller y than the row's 640.
  EXPECT_LT(first->Center().y, 640.0f - 30.0f) << "risen";
  EXPECT_EQ(s.Played("SfxStar1"), 0);
  s.RunFor(0.06f);  // 0.81 s: the pop's moment
  EXPECT_EQ(s.Played("SfxStar1"), 1);
  EXPECT_EQ(s.Played("SfxStar2"), 0);
  // Brings the total to about 2.3 s, well past the second star's pop, so a sound for the third
  // would have been heard by now.
  s.RunFor(1.5f);
  EXPECT_EQ(s.Played("SfxStar2"), 1);
  EXPECT_EQ(s.Played("SfxStar3"), 0) << "the third was not earned";
  const eng::DrawLog& settled = s.Draw();
  ASSERT_EQ(settled.CountPictures("ui/star/on"), 2);
  EXPECT_NEAR(settled.FindPicture("ui/star/on")->Size().x, 100.0f, 0.5f) << "back to its size";
  EXPECT_NEAR(settled.FindPicture("ui/star/on")->Center().y, 640.0f, 0.5f) << "and its place";
}

}  // namespace
}  // namespace popup_test
