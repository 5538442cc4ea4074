// Every clip's level, measured: peak and RMS in dBFS, and for music loops the step across the seam
// against the largest step inside the loop. The test prints the whole table, so a recipe change
// can be judged by its numbers before anyone listens to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/clip_bank.hpp"
#include "engine/audio/pcm_analysis.hpp"
#include "ui/sound/clip_catalogue.hpp"
#include "ui/sound/game_sfx_controller.hpp"
#include "ui/sound/sound_controller.hpp"

namespace {

constexpr double kPeakCeiling = -1.0;   // dBFS: headroom for the mixer and the converter
constexpr double kRmsFloor = -40.0;     // dBFS: quieter than this is lost under any music
constexpr double kEffectSpread = 12.0;  // dB between the quietest and the loudest effect

bool IsMusic(const std::string& name) { return name.rfind("Bgm", 0) == 0; }

struct Level {
  std::string name;
  double seconds, peak, rms, loudest;
  int seam = 0, largestStep = 0;
};

TEST(ClipLevels, EveryClipHasHeadroomIsAudibleAndEffectsSitTogether) {
  eng::ClipBank bank;
  RegisterClipCatalogue(bank);
  std::vector<Level> levels;
  for (const std::string& name : CatalogueClipNames()) {
    const eng::PcmClip& clip = *bank.Find(name);
    Level level{name, clip.Seconds(), pcm::Dbfs(pcm::Peak(clip)), pcm::Dbfs(pcm::Rms(clip)),
                pcm::Dbfs(pcm::LoudestRms(clip, 0.05))};
    if (IsMusic(name)) {
      level.seam = pcm::SeamStep(clip);
      level.largestStep = pcm::LargestStep(clip);
    }
    levels.push_back(level);
  }

  std::printf("%-28s %7s %9s %9s %12s %6s %8s\n", "clip", "seconds", "peak dB", "RMS dB", "loudest 50ms",
              "seam", "max step");
  for (const Level& l : levels) {
    std::printf("%-28s %7.3f %9.2f %9.2f %12.2f", l.name.c_str(), l.seconds, l.peak, l.rms, l.loudest);
    if (IsMusic(l.name)) std::printf(" %6d %8d", l.seam, l.largestStep);
    std::printf("\n");
  }

  double quietest = 0.0, loudest = -1000.0;
  std::string quietestName, loudestName;
  for (const Level& l : levels) {
    SCOPED_TRACE(l.name);
    EXPECT_LE(l.peak, kPeakCeiling);
    EXPECT_GT(l.rms, kRmsFloor);
    if (IsMusic(l.name)) {
      EXPECT_LE(l.seam, l.largestStep) << "the loop jumps where it starts again";
      continue;
    }
    if (l.rms < quietest || quietestName.empty()) quietest = l.rms, quietestName = l.name;
    if (l.rms > loudest) loudest = l.rms, loudestName = l.name;
  }
  std::printf("effects: quietest %s %.2f dB, loudest %s %.2f dB, spread %.2f dB\n", quietestName.c_str(),
              quietest, loudestName.c_str(), loudest, loudest - quietest);
  EXPECT_LE(loudest - quietest, kEffectSpread) << quietestName << " against " << loudestName;
}

// The loudest moments measured in a played first level, mixed as the device mixes them (a plain
// sum at the listener volume): clips that start together in one step, and the sum-up's bursts,
// one every 0.1 s with the flights between. Neither may reach full scale.
TEST(ClipLevels, TheLoudestPileUpsOfALevelStayUnderFullScale) {
  using G = GameSfxController;
  eng::ClipBank bank;
  RegisterClipCatalogue(bank);
  struct Start {
    std::string clip;
    double at;
  };
  const auto peakOf = [&](const std::vector<Start>& starts) {
    std::vector<double> mix(static_cast<std::size_t>(3 * eng::kAudioSampleRate), 0.0);
    for (const Start& s : starts) {
      const eng::PcmClip& clip = *bank.Find(s.clip);
      const auto offset = static_cast<std::size_t>(s.at * eng::kAudioSampleRate);
      for (std::size_t i = 0; i < clip.samples.size() && offset + i < mix.size(); ++i)
        mix[offset + i] += clip.samples[i] * SoundController::kMixLevel;
    }
    double peak = 0.0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    return pcm::Dbfs(peak);
  };
  const double cluster = peakOf({{std::string(G::SfxBallPlaced), 0.0},
                                 {G::SfxBallPops[3], 0.05},
                                 {G::SfxBallPops[1], 0.05},
                                 {std::string(G::SfxPowerUpFill), 0.05},
                                 {std::string(G::SfxPowerUpFull), 0.05}});
  std::vector<Start> sumUp;
  // Each channel keeps four voices, so at most the last four bursts ring together.
  for (int i = 0; i < 4; ++i) {
    sumUp.push_back({G::SfxCompleteBallShots[i % 3], 0.1 * i});
    sumUp.push_back({G::SfxCompleteBallXs[i % 3], 0.1 * i + 0.4});
  }
  const double shower = peakOf(sumUp);
  std::printf("pile-ups at the listener volume %.2f: a popping landing %.2f dBFS, the sum-up %.2f dBFS\n",
              SoundController::kMixLevel, cluster, shower);
  EXPECT_LT(cluster, 0.0);
  EXPECT_LT(shower, 0.0);
}

}  // namespace
