/*
 * Drives the advert network, the analytics log and the advert settings through their public calls.
 * Advert tests set a policy, load an advert and advance the engine by hand, since events reach the
 * listener only inside a step; 120 steps make one second. The other tests work mainly on real
 * files in the temporary folder. Those that go through the data folder set HEXPOP_DATA_DIR first,
 * then call ResetDataFolder, and only then use the code that reads or writes there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/data_folder.hpp"
#include "engine/core/engine.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/ad_settings.hpp"
#include "engine/services/analytics.hpp"

namespace {

using eng::AdEvent;

// Member order matters: network is a reference obtained from engine, so engine must be constructed
// first. events collects what the listeners receive, in order of arrival.
struct AdFixture : ::testing::Test {
  eng::Engine engine;
  eng::LocalAdNetwork& network = engine.Service<eng::LocalAdNetwork>();
  std::vector<AdEvent> events;

  // The listener keeps a pointer to the fixture, so an advert must not outlive it. The tests hold
  // theirs in a local variable, which is destroyed before the fixture.
  std::unique_ptr<eng::InterstitialAd> MakeAd() {
    auto ad = network.CreateInterstitial("unit");
    ad->SetListener([this](AdEvent e) { events.push_back(e); });
    return ad;
  }
};

TEST_F(AdFixture, InstantPolicyLoadsOpensAndClosesOnTheMainLoop) {
  network.SetPolicy(eng::AdPolicy::Instant());
  auto ad = MakeAd();
  ad->Load();
  EXPECT_TRUE(events.empty()) << "events only arrive inside a step";
  engine.Step();
  ASSERT_EQ(events, std::vector<AdEvent>{AdEvent::Loaded});
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  engine.Steps(3);
  EXPECT_EQ(events,
            (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening, AdEvent::Closing, AdEvent::Closed}));
  EXPECT_FALSE(ad->IsLoaded()) << "an advert is shown once";
  EXPECT_FALSE(network.IsShowing());
}

TEST_F(AdFixture, ShownAdvertWaitsForItsCloseButton) {
  eng::AdPolicy policy = eng::AdPolicy::Instant();
  policy.closeAfterSeconds = -1;
  policy.closeButtonAfterSeconds = 2;
  network.SetPolicy(policy);
  auto ad = MakeAd();
  ad->Load();
  engine.Step();
  ad->Show();
  // 120 steps are 1 s, short of the 2 s the button needs; the 150 steps further down bring the
  // total to 2.25 s.
  engine.Steps(120);
  EXPECT_TRUE(network.IsShowing());
  EXPECT_FALSE(network.CloseShowing()) << "the close button is not offered yet";
  engine.Steps(150);
  EXPECT_TRUE(network.CloseShowing());
  engine.Steps(2);
  EXPECT_EQ(events.back(), AdEvent::Closed);
  EXPECT_FALSE(network.IsShowing());
}

TEST_F(AdFixture, FillRateAndLoadTimesFollowThePolicy) {
  // The first three values are the fill rate and the shortest and longest load time. A fill rate
  // of 0 makes the load fail, and the failure takes a load time to arrive as well.
  network.SetPolicy({0.0f, 0.2f, 0.4f, -1.0f, 3.0f});
  auto ad = MakeAd();
  ad->Load();
  // 23 / 120 is 0.192 s, and with the 30 steps below it becomes 53 / 120, or 0.442 s.
  engine.Steps(23);  // < 0.2 s
  EXPECT_TRUE(events.empty());
  engine.Steps(30);  // > 0.4 s
  EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::FailedToLoad});
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdFixture, DestroyedAdvertGetsNoEvents) {
  network.SetPolicy(eng::AdPolicy::Instant());
  auto ad = MakeAd();
  ad->Load();
  // The load is still pending here, so the next step has to drop its event instead of calling a
  // listener that is gone.
  ad.reset();
  engine.Step();
  EXPECT_TRUE(events.empty());
}

TEST(Analytics, JsonLinesKeepParameterOrderAndRepeatedNames) {
  const auto dir = std::filesystem::temp_directory_path() / "hexpop_analytics_test";
  std::filesystem::remove_all(dir);
  setenv("HEXPOP_DATA_DIR", dir.c_str(), 1);
  eng::ResetDataFolder();
  {
    // The block destroys the engine before the file is opened, so the checks do not depend on when
    // the log is flushed.
    eng::Engine engine;
    auto& analytics = engine.Service<eng::Analytics>();
    eng::AnalyticsEvent event{"level_finish_state", {}};
    event.Add("level_finished", std::int64_t{7}).Add("level_finished", "1").Add("name", "Hamster");
    analytics.LogEvent(event);
    analytics.SetCurrentScreen("Game Screen", "GameUI");
  }
  std::ifstream in(dir / "analytics.jsonl");
  std::string first, second;
  ASSERT_TRUE(std::getline(in, first));
  ASSERT_TRUE(std::getline(in, second));
  const auto json = nlohmann::json::parse(first);
  EXPECT_EQ(json["name"], "level_finish_state");
  // params is an array of name and value pairs, because an object keyed by name could not hold
  // level_finished twice. The number 7 and the string "1" also keep their types.
  ASSERT_EQ(json["params"].size(), 3u);
  EXPECT_EQ(json["params"][0]["value"], 7);
  EXPECT_EQ(json["params"][1]["name"], "level_finished");
  EXPECT_EQ(json["params"][1]["value"], "1");
  EXPECT_EQ(nlohmann::json::parse(second)["class"], "GameUI");
  eng::ResetDataFolder();
}

// A link planted in place of the analytics file is never appended through.
TEST(Analytics, JsonLinesNeverAppendThroughALink) {
  std::string made = (std::filesystem::temp_directory_path() / "hexpop-analytics-XXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const std::filesystem::path dir = made;
  const auto outside = dir / "outside.txt";
  std::ofstream(outside) << "untouched\n";
  std::filesystem::create_symlink(outside, dir / "analytics.jsonl");
  eng::JsonLinesAnalyticsSink sink((dir / "analytics.jsonl").string());
  // The sink is still alive when the file is read below, so the line must have reached the file by
  // the time this call returns.
  sink.SetUserProperty("character", "Hamster");
  std::ifstream planted(outside);
  std::string line;
  ASSERT_TRUE(std::getline(planted, line));
  EXPECT_EQ(line, "untouched");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "analytics.jsonl"));
  std::ifstream written(dir / "analytics.jsonl");
  ASSERT_TRUE(std::getline(written, line));
  EXPECT_EQ(nlohmann::json::parse(line)["value"], "Hamster");
  std::filesystem::remove_all(dir);
}

// A record kept for years stays bounded: at its limit it moves aside, and the newest lines
// are in the fresh file.
TEST(Analytics, JsonLinesMoveAsideAtAMegabyteSoTwoFilesHoldTheRecord) {
  std::string made = (std::filesystem::temp_directory_path() / "hexpop-analytics-XXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const std::filesystem::path dir = made;
  const auto path = dir / "analytics.jsonl";
  constexpr std::uintmax_t kLimit = std::uintmax_t{1} << 20;
  {
    eng::JsonLinesAnalyticsSink sink(path.string());
    const std::string filler(100, 'x');
    // The filler alone makes 2,500,000 bytes, more than twice the limit of 1,048,576. The file
    // therefore has to move aside at least twice, and the second move meets a .1 file that is
    // already there.
    for (int i = 0; i < 25000; ++i) sink.SetUserProperty("p" + std::to_string(i), filler);
    sink.SetUserProperty("newest", "last");
  }
  EXPECT_LE(std::filesystem::file_size(path), kLimit);
  EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl.1"), kLimit);
  EXPECT_GT(std::filesystem::file_size(dir / "analytics.jsonl.1"), kLimit * 9 / 10);
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  EXPECT_EQ(nlohmann::json::parse(last)["name"], "newest");
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(AdSettings, TheFileSetsWhatItNamesAndHoldsValuesInTheirRanges) {
  struct Case {
    const char* json;
    float fill, minLoad, maxLoad, closeButton, autoClose;
    bool problem;
  };
  // Supplies the expected value for a setting that a row leaves out, so the table does not repeat
  // the default numbers.
  const eng::AdPolicy d;
  // Reversed bounds are put in order without a complaint, so [2, 0.5] gives 0.5 to 2, and a single
  // number sets both. Values out of range are held at its edge and reported: 7 becomes 1, -1
  // becomes 0, 500 becomes 60. A wrong type or broken JSON is reported and leaves the defaults.
  const Case cases[] = {
      {"{}", d.fillRate, d.minLoadSeconds, d.maxLoadSeconds, d.closeButtonAfterSeconds, d.closeAfterSeconds,
       false},
      {R"({"fill_rate": 0.25, "load_seconds": [2, 0.5]})", 0.25f, 0.5f, 2.0f, d.closeButtonAfterSeconds,
       d.closeAfterSeconds, false},
      {R"({"load_seconds": 1.5, "close_button_seconds": 2, "auto_close_seconds": 12})", d.fillRate, 1.5f,
       1.5f, 2.0f, 12.0f, false},
      {R"({"fill_rate": 7, "load_seconds": [-1, 500]})", 1.0f, 0.0f, 60.0f, d.closeButtonAfterSeconds,
       d.closeAfterSeconds, true},
      // An advert never closes by itself before its close button is offered.
      {R"({"close_button_seconds": 8, "auto_close_seconds": 1})", d.fillRate, d.minLoadSeconds,
       d.maxLoadSeconds, 8.0f, 8.0f, true},
      {R"({"fill_rate": "lots", "load_seconds": {"a": 1}})", d.fillRate, d.minLoadSeconds, d.maxLoadSeconds,
       d.closeButtonAfterSeconds, d.closeAfterSeconds, true},
      {"[1, 2]", d.fillRate, d.minLoadSeconds, d.maxLoadSeconds, d.closeButtonAfterSeconds,
       d.closeAfterSeconds, true},
      {"{\"fill_rate\": 0.5", d.fillRate, d.minLoadSeconds, d.maxLoadSeconds, d.closeButtonAfterSeconds,
       d.closeAfterSeconds, true},
  };
  for (const Case& c : cases) {
    std::string problems;
    const eng::AdPolicy p = eng::ApplyAdSettings(c.json, {}, problems);
    EXPECT_FLOAT_EQ(p.fillRate, c.fill) << c.json;
    EXPECT_FLOAT_EQ(p.minLoadSeconds, c.minLoad) << c.json;
    EXPECT_FLOAT_EQ(p.maxLoadSeconds, c.maxLoad) << c.json;
    EXPECT_FLOAT_EQ(p.closeButtonAfterSeconds, c.closeButton) << c.json;
    EXPECT_FLOAT_EQ(p.closeAfterSeconds, c.autoClose) << c.json;
    EXPECT_EQ(!problems.empty(), c.problem) << c.json << ": " << problems;
  }
}

TEST(AdSettings, ReadFromTheDataFolder) {
  const auto dir = std::filesystem::temp_directory_path() / "hexpop_ad_settings_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Copied into a string, since the pointer from getenv may become invalid at the setenv below.
  const std::string before = std::getenv("HEXPOP_DATA_DIR") ? std::getenv("HEXPOP_DATA_DIR") : "";
  setenv("HEXPOP_DATA_DIR", dir.c_str(), 1);
  eng::ResetDataFolder();
  EXPECT_FLOAT_EQ(eng::ReadAdSettings().fillRate, eng::AdPolicy{}.fillRate) << "no file: the defaults";
  std::ofstream(dir / "adverts.json") << R"({"fill_rate": 0.1, "load_seconds": [3, 4]})";
  const eng::AdPolicy policy = eng::ReadAdSettings();
  EXPECT_FLOAT_EQ(policy.fillRate, 0.1f);
  EXPECT_FLOAT_EQ(policy.maxLoadSeconds, 4.0f);
  std::filesystem::remove(dir / "adverts.json");
  std::filesystem::create_directory(dir / "adverts.json");
  EXPECT_FLOAT_EQ(eng::ReadAdSettings().fillRate, eng::AdPolicy{}.fillRate) << "a folder in its place";
  std::filesystem::remove_all(dir);
  setenv("HEXPOP_DATA_DIR", before.c_str(), 1);
  eng::ResetDataFolder();
}

TEST_F(AdFixture, ByDefaultAShownAdvertEndsByItselfIfNobodyClosesIt) {
  network.SetPolicy({1.0f, 0.0f, 0.0f});  // loads at once; the rest is the default
  auto ad = MakeAd();
  ad->Load();
  engine.Step();
  ad->Show();
  // Stops two steps before the closing time, then goes two steps past it. A default of 5 s, for
  // example, would mean 598 steps here and 602 in total.
  engine.Steps(static_cast<int>(eng::AdPolicy{}.closeAfterSeconds * 120.0f) - 2);
  EXPECT_TRUE(network.IsShowing());
  engine.Steps(4);
  EXPECT_FALSE(network.IsShowing());
  EXPECT_EQ(events.back(), AdEvent::Closed);
}

}  // namespace
