/*
 * Hands argument lists to ParseOptions and checks the settings that come back. A first word of
 * sim, gen-levels or bot selects a tool with its own settings struct, and without one the flags
 * belong to the game. A refused list yields no options and a non-empty error, so the tests assert
 * that options are present before they read into them. No game, simulator or generator is started
 * here.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Options, WindowAndHeadlessFlags) {
  // Flags with a value and plain switches are mixed on purpose, so a flag that took too many or
  // too few arguments would upset the ones after it.
  auto parsed =
      ParseOptions({"--headless", "--frames", "120", "--screenshot", "s.png", "--level", "7", "--stats"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_TRUE(parsed.options->stats);
  EXPECT_EQ(parsed.options->frames, 120);
  EXPECT_EQ(parsed.options->screenshot, "s.png");
  EXPECT_EQ(parsed.options->level, 7);
  EXPECT_FALSE(parsed.options->sim);
  EXPECT_FALSE(parsed.options->verbose);
  EXPECT_TRUE(ParseOptions({"--verbose"}).options->verbose);
  EXPECT_FALSE(parsed.options->classicPowerBar) << "the monkey's look unless asked";
  EXPECT_TRUE(ParseOptions({"--classic-power-bar"}).options->classicPowerBar);

  auto plain = ParseOptions({});
  ASSERT_TRUE(plain.options);
  EXPECT_FALSE(plain.options->headless);
  EXPECT_FALSE(plain.options->stats);
  // Without --frames the count is -1. A negative count on the command line is refused, so -1 can
  // be told apart from a number the player gave.
  EXPECT_EQ(plain.options->frames, -1);
}

TEST(Options, SizeOfTheWindowOrPicture) {
  auto parsed = ParseOptions({"--size", "1080x2340"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  // The size is optional in itself, so a missing --size stays distinct from any real width and
  // height.
  ASSERT_TRUE(parsed.options->size);
  EXPECT_EQ(parsed.options->size->width, 1080);
  EXPECT_EQ(parsed.options->size->height, 2340);
  EXPECT_FALSE(ParseOptions({}).options->size);
}

TEST(Options, ShotsPlayedInTheGame) {
  // The list starts with a minus sign and must still be read as the value of --shots, not as
  // another flag.
  auto parsed = ParseOptions({"--level", "3", "--headless", "--shots", "-72,back,15.5"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  // An angle becomes a number and "back" an empty entry, so the order of the list is kept. The
  // simulator's "s" is not accepted here: "10,s" is among the bad cases below.
  EXPECT_EQ(parsed.options->shots, (std::vector<std::optional<double>>{-72.0, std::nullopt, 15.5}));
  EXPECT_TRUE(ParseOptions({}).options->shots.empty());
}

// In the simulator's list "s" stands for a swap and is stored as an empty entry. "10,-25.5,s,0"
// therefore gives four entries with the third one empty, and the final 0 is a real angle that must
// not be mistaken for a swap.
TEST(Options, SimulatorShotsWithSwapsAndSaveMe) {
  auto parsed =
      ParseOptions({"sim", "L.xml", "--seed", "42", "--shots", "10,-25.5,s,0", "--save-me", "accept"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const SimOptions& sim = *parsed.options->sim;
  EXPECT_EQ(sim.levelFile, "L.xml");
  EXPECT_EQ(sim.seed, 42u);
  ASSERT_EQ(sim.shots.size(), 4u);
  EXPECT_DOUBLE_EQ(*sim.shots[0], 10.0f);
  EXPECT_DOUBLE_EQ(*sim.shots[1], -25.5f);
  EXPECT_FALSE(sim.shots[2].has_value());
  EXPECT_DOUBLE_EQ(*sim.shots[3], 0.0f);
  EXPECT_TRUE(sim.acceptSaveMe);
}

// "Bomb@30" splits into a ball to load and an angle. The two go into loads and shots at the same
// index, so the lists must stay equally long: the swap at index 1 and the plain -5 at index 2 take
// a place in loads as well, and LightBullet lands at index 3 beside its angle -12.5.
TEST(Options, SimulatorShotsThatLoadASpecialBallFirst) {
  auto parsed = ParseOptions(
      {"sim", "L.xml", "--shots", "Bomb@30,s,-5,LightBullet@-12.5", "--grant", "Bomb,LightBullet,Bomb"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const SimOptions& sim = *parsed.options->sim;
  ASSERT_EQ(sim.shots.size(), 4u);
  ASSERT_EQ(sim.loads.size(), 4u);
  EXPECT_DOUBLE_EQ(*sim.shots[0], 30.0);
  EXPECT_EQ(sim.loads[0], BubbleType::Bomb);
  EXPECT_FALSE(sim.shots[1].has_value());
  EXPECT_FALSE(sim.loads[2].has_value());
  EXPECT_DOUBLE_EQ(*sim.shots[3], -12.5);
  EXPECT_EQ(sim.loads[3], BubbleType::LightBullet);
  // The granted balls keep their order and their repeats, so naming Bomb twice grants two of them.
  EXPECT_EQ(sim.granted, (std::vector{BubbleType::Bomb, BubbleType::LightBullet, BubbleType::Bomb}));
}

TEST(Options, GeneratorAndEditors) {
  auto parsed = ParseOptions(
      {"gen-levels", "--patterns", "p", "--out", "o", "--from", "5", "--to", "9", "--seed", "42"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  ASSERT_TRUE(parsed.options->genLevels);
  EXPECT_EQ(parsed.options->genLevels->patternFolder, "p");
  EXPECT_EQ(parsed.options->genLevels->outFolder, "o");
  EXPECT_EQ(parsed.options->genLevels->from, 5);
  EXPECT_EQ(parsed.options->genLevels->to, 9);
  EXPECT_EQ(parsed.options->genLevels->seed, 42u);
  // The bare command is valid and covers levels 201 to 300. The output folder stays unset, so the
  // code that uses it can tell that none was named.
  auto defaults = ParseOptions({"gen-levels"});
  ASSERT_TRUE(defaults.options && defaults.options->genLevels);
  EXPECT_EQ(defaults.options->genLevels->from, 201);
  EXPECT_EQ(defaults.options->genLevels->to, 300);
  EXPECT_FALSE(defaults.options->genLevels->outFolder);
  EXPECT_TRUE(ParseOptions({"--editor"}).options->editor);
  EXPECT_TRUE(ParseOptions({"--pattern-editor"}).options->patternEditor);
}

TEST(Options, BadInputIsAnErrorNotACrash) {
  // The cases cover missing values, numbers out of range, empty list entries, and flags that do
  // not belong to the command, such as --level after gen-levels. Some are near misses of valid
  // input: "nan" is a word that number parsers often accept, -1 would wrap round in an unsigned
  // seed, "bomb" differs from Bomb only in case, and "Bomb@s" loads a ball but gives no angle. The
  // range 300 to 201 has two valid ends in the wrong order.
  const std::vector<std::vector<std::string>> cases = {{"--frames"},
                                                       {"--frames", "ten"},
                                                       {"--frames", "-3"},
                                                       {"--level", "0"},
                                                       {"--bogus"},
                                                       {"sim"},
                                                       {"sim", "L.xml", "--shots", "1,,2"},
                                                       {"sim", "L.xml", "--shots", "nan"},
                                                       {"sim", "L.xml", "--save-me", "maybe"},
                                                       {"sim", "L.xml", "--seed", "-1"},
                                                       {"sim", "L.xml", "--shots", "Color@10"},
                                                       {"sim", "L.xml", "--shots", "Bomb@s"},
                                                       {"sim", "L.xml", "--shots", "bomb@10"},
                                                       {"sim", "L.xml", "--grant", "Iron"},
                                                       {"sim", "L.xml", "--grant"},
                                                       {"--screenshot"},
                                                       {"--size"},
                                                       {"--size", "1080"},
                                                       {"--size", "1080x"},
                                                       {"--size", "0x1920"},
                                                       {"--size", "1080x-5"},
                                                       {"--size", "100000x100000"},
                                                       {"--shots"},
                                                       {"--shots", "10,s"},
                                                       {"--shots", "10,,back"},
                                                       {"--shots", "up"},
                                                       {"--editor", "--pattern-editor"},
                                                       {"gen-levels", "--from", "0"},
                                                       {"gen-levels", "--to", "-4"},
                                                       {"gen-levels", "--to", "100000"},
                                                       {"gen-levels", "--from", "300", "--to", "201"},
                                                       {"gen-levels", "--out"},
                                                       {"gen-levels", "--patterns", ""},
                                                       {"gen-levels", "--level", "3"}};
  for (const auto& args : cases) {
    auto parsed = ParseOptions(args);
    // Reading the last argument for the message is possible because no case is an empty list.
    EXPECT_FALSE(parsed.options) << args.back();
    EXPECT_FALSE(parsed.error.empty()) << args.back();
  }
}

}  // namespace

TEST(Options, AdvertSettingsForTheGameAndTheSimulator) {
  auto game = ParseOptions({"--ad-fill-rate", "0.5", "--ad-load-seconds", "1,2.5"});
  ASSERT_TRUE(game.options) << game.error;
  // Applied lays the given settings over a base policy, and what was not given keeps the base's
  // value. The close button delay below is compared with a default policy for that reason.
  const eng::AdPolicy policy = game.options->ads.Applied({});
  EXPECT_FLOAT_EQ(policy.fillRate, 0.5f);
  EXPECT_FLOAT_EQ(policy.minLoadSeconds, 1.0f);
  EXPECT_FLOAT_EQ(policy.maxLoadSeconds, 2.5f);
  EXPECT_FLOAT_EQ(policy.closeButtonAfterSeconds, eng::AdPolicy{}.closeButtonAfterSeconds) << "untouched";

  // A single number sets both ends of the loading time, so "2" means from 2 to 2 seconds. The base
  // is the Instant policy here, and its fill rate of 1 comes through unchanged.
  auto sim = ParseOptions({"sim", "L.xml", "--ad-load-seconds", "2", "--save-me", "accept"});
  ASSERT_TRUE(sim.options) << sim.error;
  const eng::AdPolicy simPolicy = sim.options->sim->ads.Applied(eng::AdPolicy::Instant());
  EXPECT_FLOAT_EQ(simPolicy.minLoadSeconds, 2.0f);
  EXPECT_FLOAT_EQ(simPolicy.maxLoadSeconds, 2.0f);
  EXPECT_FLOAT_EQ(simPolicy.fillRate, 1.0f);

  // A fill rate must lie between 0 and 1, and a loading range must be in order, not negative and
  // not too long.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--ad-fill-rate", "1.5"},
                                              {"--ad-fill-rate"},
                                              {"--ad-fill-rate", "nan"},
                                              {"--ad-load-seconds", "3,1"},
                                              {"--ad-load-seconds", "-1"},
                                              {"--ad-load-seconds", "1,999"},
                                              {"sim", "L.xml", "--ad-fill-rate", "x"}}) {
    auto parsed = ParseOptions(bad);
    // One case is a lone flag, so its second argument may be read only after the size check.
    EXPECT_FALSE(parsed.options) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
    // The message has to name the advert flag, also when it follows the sim command, so that the
    // player knows which argument to correct.
    EXPECT_TRUE(parsed.error.find("--ad-") != std::string::npos) << parsed.error;
  }
}

// The bot plays a level file, certifies a folder, designs levels or writes a report, and one call
// asks for one of these. Each job is parsed on its own here, with the settings that go with it.
TEST(Options, TheBotTakesOneJobAndItsSettings) {
  auto played = ParseOptions({"bot", "L.xml", "--seed", "7", "--noisy", "--plays", "20"});
  ASSERT_TRUE(played.options && played.options->bot) << played.error;
  EXPECT_EQ(played.options->bot->levelFile, "L.xml");
  EXPECT_EQ(played.options->bot->seed, 7u);
  EXPECT_TRUE(played.options->bot->noisy);
  EXPECT_EQ(played.options->bot->plays, 20);
  auto certify = ParseOptions({"bot", "--certify", "out"});
  ASSERT_TRUE(certify.options && certify.options->bot);
  EXPECT_EQ(certify.options->bot->certifyFolder, "out");
  // Seed 1 and one job at a time are the defaults when the flags are left out.
  EXPECT_EQ(certify.options->bot->seed, 1u);
  EXPECT_EQ(certify.options->bot->jobs, 1);
  auto design = ParseOptions({"bot", "--design", "levels", "--from", "11", "--to", "20", "--jobs", "4"});
  ASSERT_TRUE(design.options && design.options->bot) << design.error;
  EXPECT_EQ(design.options->bot->designFolder, "levels");
  EXPECT_EQ(design.options->bot->from, 11);
  EXPECT_EQ(design.options->bot->to, 20);
  EXPECT_EQ(design.options->bot->jobs, 4);
  // These lists name no job, name two at once, or spoil a setting. A level file together with
  // --level counts as two, as does --design with --report. Zero is refused for plays, jobs and the
  // level number, and "--plays 0" is refused even though a valid level file follows it.
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"bot"},
                                                {"bot", "L.xml", "--level", "3"},
                                                {"bot", "--plays", "0", "L.xml"},
                                                {"bot", "--report"},
                                                {"bot", "--design", "d", "--report", "r"},
                                                {"bot", "--design", "d", "--from", "30", "--to", "20"},
                                                {"bot", "--report", "r", "--jobs", "0"},
                                                {"bot", "--design", "d", "--to", "100000"},
                                                {"bot", "--level", "0"},
                                                {"bot", "L.xml", "--fast"}}) {
    const ParsedOptions parsed = ParseOptions(wrong);
    EXPECT_FALSE(parsed.options) << wrong.back();
    EXPECT_FALSE(parsed.error.empty()) << wrong.back();
  }
}
