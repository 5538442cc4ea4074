#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/data_folder.hpp"
#include "engine/core/engine.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/analytics.hpp"

namespace {

using eng::AdEvent;

struct AdFixture : ::testing::Test {
  eng::Engine engine;
  eng::LocalAdNetwork& network = engine.Service<eng::LocalAdNetwork>();
  std::vector<AdEvent> events;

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
  network.SetPolicy({0.0f, 0.2f, 0.4f, -1.0f, 3.0f});
  auto ad = MakeAd();
  ad->Load();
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

}  // namespace
