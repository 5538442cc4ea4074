#pragma once
// The game binary's command line.
//   hexpop                                  the game in a window
//   hexpop --headless --frames N            N fixed steps with no window and no sound
//   hexpop --screenshot FILE                saves the last drawn frame as PNG (window or headless)
//   hexpop --level N                        opens the game scene on level N
//   hexpop --sandbox                        the art and physics sandbox scene
//   hexpop --size WxH                       the window's (or the headless picture's) size in pixels
//   hexpop --shots A1,back,...              plays these shots (degrees; back: the back key) in the level
//   hexpop --verbose                        debug lines on the console too (always in hexpop.log)
//   hexpop --stats                          prints step and draw timings at exit
//   hexpop --classic-power-bar              the power bar's classic look: slots, stars, the shop
//   hexpop --editor                         the level editor
//   hexpop --pattern-editor                 the pattern editor
//   hexpop --ad-fill-rate R                 the share of advert loads that succeed (0 to 1)
//   hexpop --ad-load-seconds MIN[,MAX]      how long an advert takes to load (the sim takes both too)
//   hexpop gen-levels [--patterns DIR] [--out DIR] [--from N] [--to N] [--seed S]
//                                           levels stacked from patterns, written as files
//   hexpop sim LEVEL.xml --seed S --shots A1,Bomb@A2,...  [--grant Bomb,...] [--save-me accept]
//              [--trace] [--rules-only]    scripted play, JSON lines
//   hexpop bot LEVEL.xml|--level N [--seed S] [--noisy] [--plays K]
//   hexpop bot --certify DIR | --report DIR  the player bots, their certificates and report
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/bubble_types.hpp"
#include "engine/services/ad_network.hpp"

// What the command line changes of the local advert network's settings.
struct AdOptions {
  std::optional<float> fillRate;
  std::optional<std::pair<float, float>> loadSeconds;

  // `policy` with these changes.
  eng::AdPolicy Applied(eng::AdPolicy policy) const;
};

struct SimOptions {
  std::string levelFile;
  unsigned long long seed = 0;
  // Cannon angles in degrees; nullopt stands for "s", a swap of the balls.
  std::vector<std::optional<double>> shots;
  // For each entry of `shots`, the special ball loaded just before it ("Bomb@30"), if any.
  std::vector<std::optional<BubbleType>> loads;
  // Special balls given for the game on top of the slots' own ("--grant Bomb,Hammer"), one each.
  std::vector<BubbleType> granted;
  bool acceptSaveMe = false;
  // Also one JSON line per event of the game, in order.
  bool trace = false;
  // The same shots on the rules alone, without the scene.
  bool rulesOnly = false;
  // Changes to the simulator's adverts, which otherwise load, open and close at once.
  AdOptions ads;
};

struct BotOptions {
  // One of: a level file, a shipped level by number, a certificate folder, a report folder.
  std::optional<std::string> levelFile;
  std::optional<int> level;  // a shipped level by number
  unsigned long long seed = 1;
  bool noisy = false;
  int plays = 1;
  std::optional<std::string> certifyFolder;
  std::optional<std::string> reportFolder;
  // Writes levels from..to into the folder with shots and stars tuned by the bots.
  std::optional<std::string> designFolder;
  int from = 1;
  int to = 300;
  // Levels played at once by --certify, --report and --design.
  int jobs = 1;
};

struct GenLevelsOptions {
  // Unset: the generator's own choice of folder (DefaultPatternFolder).
  std::optional<std::string> patternFolder;
  // Unset: the data folder's Resources/Levels, where the game's editors write.
  std::optional<std::string> outFolder;
  int from = 201;
  int to = 300;
  unsigned long long seed = 0;
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

struct AppOptions {
  bool headless = false;
  int frames = -1;  // -1: run until the window closes (headless: a default length)
  std::string screenshot;
  std::optional<int> level;
  bool sandbox = false;
  std::optional<unsigned long long> seed;
  // Unset: a window of the reference shape fitted to the display, or a headless picture of the
  // reference size.
  std::optional<PixelSize> size;
  bool verbose = false;
  bool stats = false;
  bool classicPowerBar = false;  // Global::turnOnAnimMonkeyPowerBall off
  // Shots in the game scene, one after another: angles in degrees; nullopt is a press of the back
  // key ("back").
  std::vector<std::optional<double>> shots;
  // Over the data folder's "adverts.json".
  AdOptions ads;
  std::optional<SimOptions> sim;
  std::optional<GenLevelsOptions> genLevels;
  std::optional<BotOptions> bot;
  // The authoring tools instead of the map.
  bool editor = false;
  bool patternEditor = false;
};

struct ParsedOptions {
  std::optional<AppOptions> options;
  std::string error;  // set when options is empty
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* UsageText();
