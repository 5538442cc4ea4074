// Every shipped level comes with a certificate that wins it through the real game scene, so no
// change to the rules can make a shipped level unwinnable unnoticed. After a deliberate change
// of the rules, write the certificates again with `hexpop bot --certify assets/Solutions`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/read_all.hpp"
#include "app/simulator.hpp"

namespace {

namespace fs = std::filesystem;

// The shipped levels are replayed in shards, so the test runner plays them side by side.
constexpr int kShards = 10;

std::vector<fs::path> ShippedLevelFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(HEXPOP_ASSETS "/Levels")) {
    const std::string name = entry.path().stem().string();
    if (name.starts_with("Level") && entry.path().extension() == ".xml") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Solutions, EveryShippedLevelHasACertificate) {
  const std::vector<fs::path> files = ShippedLevelFiles();
  for (const fs::path& file : files)
    EXPECT_TRUE(fs::exists(fs::path(HEXPOP_ASSETS) / "Solutions" / (file.stem().string() + ".json")))
        << file.stem() << " has no certificate";
  EXPECT_GE(files.size(), 300u);
}

class SolutionsShard : public testing::TestWithParam<int> {};

TEST_P(SolutionsShard, EveryShippedLevelIsWonByItsCertificateThroughTheScene) {
  const std::vector<fs::path> files = ShippedLevelFiles();
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < files.size(); i += kShards) {
    const fs::path& level = files[i];
    const std::string name = level.stem().string();
    const fs::path certificate = fs::path(HEXPOP_ASSETS) / "Solutions" / (name + ".json");
    std::ifstream file(certificate);
    ASSERT_TRUE(file) << name << " has no certificate";
    const nlohmann::json solution = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(solution.is_object() && solution["seed"].is_number_unsigned() && solution["shots"].is_array())
        << certificate;
    SimOptions options;
    options.levelFile = level.string();
    options.seed = solution["seed"].get<unsigned long long>();
    for (const auto& shot : solution["shots"]) {
      const std::string text = shot.get<std::string>();
      options.shots.push_back(text == "s" ? std::nullopt : std::optional<double>(std::stod(text)));
    }
    std::FILE* out = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    ASSERT_EQ(RunSimulator(options, out, errors), 0) << name << ": " << ReadAll(errors);
    std::istringstream lines(ReadAll(out));
    std::fclose(out);
    std::fclose(errors);
    std::string last;
    for (std::string line; std::getline(lines, line);) last = line;
    const nlohmann::json final = nlohmann::json::parse(last, nullptr, false);
    ASSERT_TRUE(final.is_object()) << name << ": " << last;
    EXPECT_EQ(final["state"], "Win") << name << ": " << last;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SolutionsShard, testing::Range(0, kShards));

}  // namespace
