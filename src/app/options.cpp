/*
 * Turns the argument list into either a filled AppOptions or one error message. ParseOptions looks
 * at the first argument: sim, bot and gen-levels each have their own loop, and everything else
 * goes through the game's flags. The loops share one index, which value() and ParseAdOption move
 * onto a flag's value, so the loop's own step then lands on the next flag. The first bad argument
 * ends the parse, and rules that span several flags are checked after the loop, so flags may come
 * in different orders. The advert values parsed here reach a policy through AdOptions::Applied.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/services/ad_settings.hpp"
#include "levels/level_generator.hpp"
#include "rules/bullets.hpp"

namespace {

// Accepts the text only when the whole of it is one number in range: "12x" stops before the end,
// and a leading space or plus sign is refused, as is "-1" for an unsigned type. For float and
// double, from_chars also reads "inf" and "nan", so callers must check for those themselves.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// A special ball by the name of its kind ("Bomb", "LightBullet").
std::optional<BubbleType> ParseSpecialBall(std::string_view name) {
  // Goes through the enum values and compares names, so the match is exact. The name of a ball
  // that is not special yields nullopt, just like an unknown name.
  for (int value = 0; value < kBubbleTypeCount; ++value) {
    const auto type = static_cast<BubbleType>(value);
    if (IsSpecialBall(type) && BubbleTypeName(type) == name) return type;
  }
  return std::nullopt;
}

// "10,s,Hammer@-25.5": angles, swaps, and angles with the special ball to load first.
bool ParseShots(std::string_view list, SimOptions& sim) {
  // Cleared first, so a second --shots replaces the earlier list. The two vectors must grow
  // together, since a shot finds its ball by index: "10,s,Hammer@-25.5" gives shots {10, none,
  // -25.5} and loads {none, none, Hammer}.
  sim.shots.clear();
  sim.loads.clear();
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    // Cuts the item and its comma off the front. A comma at the very end leaves an empty list and
    // ends the loop, while "10,,20" yields an empty item, which fails as a number.
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    std::optional<BubbleType> load;
    if (const std::size_t at = item.find('@'); at != std::string_view::npos) {
      load = ParseSpecialBall(item.substr(0, at));
      if (!load) return false;
      item = item.substr(at + 1);
    }
    // A swap cannot carry a ball: "Bomb@s" does not match here, goes on to the number parse and is
    // refused.
    if (item == "s" && !load) {
      sim.shots.emplace_back(std::nullopt);
      sim.loads.emplace_back(std::nullopt);
      continue;
    }
    const auto angle = ParseNumber<double>(item);
    if (!angle || !std::isfinite(*angle)) return false;
    sim.shots.emplace_back(*angle);
    sim.loads.push_back(load);
  }
  return true;
}

// "1080x1920": both sides from 1 to kMaxSide, so a typo cannot ask for a picture of gigabytes.
std::optional<PixelSize> ParseSize(std::string_view text) {
  constexpr int kMaxSide = 8192;
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ParseNumber<int>(text.substr(0, x));
  const auto height = ParseNumber<int>(text.substr(x + 1));
  // Each side must parse to its end, so "1080x1920x2" fails: the split is at the first x and
  // "1920x2" is not a number.
  if (!width || !height || *width < 1 || *height < 1 || *width > kMaxSide || *height > kMaxSide)
    return std::nullopt;
  return PixelSize{*width, *height};
}

// An advert option at args[i] (its value after it): true when it was one, with `error` set when its
// value was bad.
bool ParseAdOption(const std::vector<std::string>& args, std::size_t& i, AdOptions& ads, std::string& error) {
  // Bound to the element before i moves on, so it still names the flag after the value has been
  // taken. When the flag is not an advert option, i stays put and the caller can try its other
  // flags.
  const std::string& flag = args[i];
  if (flag != "--ad-fill-rate" && flag != "--ad-load-seconds") return false;
  const std::optional<std::string> v = i + 1 < args.size() ? std::optional(args[++i]) : std::nullopt;
  if (flag == "--ad-fill-rate") {
    const auto rate = v ? ParseNumber<float>(*v) : std::nullopt;
    // Written as a negated range so that NaN is refused too: every comparison with it is false.
    if (!rate || !(*rate >= 0.0f && *rate <= 1.0f)) {
      error = "--ad-fill-rate needs a share from 0 to 1";
    } else {
      ads.fillRate = *rate;
    }
    return true;
  }
  const std::string_view text = v ? std::string_view(*v) : std::string_view{};
  const std::size_t comma = text.find(',');
  // Without a comma substr takes the whole text and the maximum copies the minimum: "2" gives 2 to
  // 2, "1,3" gives 1 to 3, and "3,1" is refused. A missing value arrives as empty text, which
  // ParseNumber rejects, so the check below covers it as well.
  const auto min = ParseNumber<float>(text.substr(0, comma));
  const auto max = comma == std::string_view::npos ? min : ParseNumber<float>(text.substr(comma + 1));
  const float limit = eng::AdSettingsLimits::kMaxLoadSeconds;
  if (!min || !max || !(*min >= 0.0f && *min <= *max && *max <= limit)) {
    error =
        "--ad-load-seconds needs MIN[,MAX] in seconds, from 0 to " + std::to_string(static_cast<int>(limit));
  } else {
    ads.loadSeconds = {*min, *max};
  }
  return true;
}

}  // namespace

// Works on its own copy of the policy and changes only what was given on the command line; an
// unset option leaves the policy's value as it came in.
eng::AdPolicy AdOptions::Applied(eng::AdPolicy policy) const {
  if (fillRate) eng::SetFillRate(policy, *fillRate);
  if (loadSeconds) eng::SetLoadSeconds(policy, loadSeconds->first, loadSeconds->second);
  return policy;
}

// Nothing ties this text to the parser, so a flag added to ParseOptions has to be added here by
// hand.
const char* UsageText() {
  return "usage: hexpop [--headless] [--frames N] [--screenshot FILE] [--level N] [--sandbox] [--seed S]\n"
         "              [--size WxH] [--shots A1,back,...] [--verbose] [--stats] [--classic-power-bar]\n"
         "              [--editor | --pattern-editor]\n"
         "              [--ad-fill-rate R] [--ad-load-seconds MIN[,MAX]]\n"
         "       hexpop sim LEVEL.xml --seed S --shots A1,BALL@A2,... [--grant BALL,...]\n"
         "                [--save-me accept|decline] [--trace] [--rules-only] [--ad-fill-rate R]\n"
         "                [--ad-load-seconds MIN[,MAX]]\n"
         "       hexpop gen-levels [--patterns DIR] [--out DIR] [--from N] [--to N] [--seed S]\n"
         "       hexpop bot LEVEL.xml|--level N [--seed S] [--noisy] [--plays K]\n"
         "       hexpop bot --certify DIR | --report DIR [--jobs J]\n"
         "       hexpop bot --design DIR [--from N] [--to N] [--jobs J]\n";
}

// The result holds either options or an error, not both. A failure drops whatever was collected up
// to then.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  AppOptions options;
  std::size_t i = 0;
  auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
  // The argument after the current flag, if there is one.
  auto value = [&]() -> std::optional<std::string> {
    // Takes the next argument whatever it looks like, so "--seed --trace" reads "--trace" as the
    // seed and fails as a number. At the end of the list it returns nullopt and leaves i alone.
    if (i + 1 >= args.size()) return std::nullopt;
    return args[++i];
  };

  // A command word counts only as the first argument; further along, the game's loop refuses it as
  // an unknown option.
  if (!args.empty() && args[0] == "sim") {
    if (args.size() < 2 || args[1].starts_with("--")) return fail("sim needs a level file");
    SimOptions sim;
    sim.levelFile = args[1];
    options.headless = true;
    i = 2;
    for (; i < args.size(); ++i) {
      const std::string& flag = args[i];
      std::string error;
      // True means the flag was recognised, not that its value was good, so the error text is
      // checked separately. The string is new in each pass and carries nothing over.
      if (ParseAdOption(args, i, sim.ads, error)) {
        if (!error.empty()) return fail(error);
      } else if (flag == "--seed") {
        auto v = value();
        auto seed = v ? ParseNumber<unsigned long long>(*v) : std::nullopt;
        if (!seed) return fail("--seed needs a whole number");
        sim.seed = *seed;
      } else if (flag == "--shots") {
        auto v = value();
        if (!v || !ParseShots(*v, sim))
          return fail("--shots needs a comma-separated list of angles in degrees, s, or BALL@angle");
      } else if (flag == "--grant") {
        auto v = value();
        std::string_view list = v ? std::string_view(*v) : std::string_view{};
        if (list.empty()) return fail("--grant needs special balls by name, such as Bomb,Hammer");
        // Appends to the list, so a repeated --grant adds to the earlier one and "Bomb,Bomb"
        // leaves two entries.
        while (!list.empty()) {
          const std::size_t comma = list.find(',');
          const auto ball = ParseSpecialBall(list.substr(0, comma));
          if (!ball) return fail("--grant takes Bomb, Bomb3, Dynamite, Hammer, Rainbow, Shuriken, LightBullet");
          sim.granted.push_back(*ball);
          list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        }
      } else if (flag == "--save-me") {
        auto v = value();
        if (!v || (*v != "accept" && *v != "decline")) return fail("--save-me takes accept or decline");
        sim.acceptSaveMe = *v == "accept";
      } else if (flag == "--trace") {
        sim.trace = true;
      } else if (flag == "--rules-only") {
        sim.rulesOnly = true;
      } else {
        return fail("unknown sim option " + flag);
      }
    }
    options.sim = std::move(sim);
    return {options, {}};
  }

  if (!args.empty() && args[0] == "bot") {
    BotOptions bot;
    for (i = 1; i < args.size(); ++i) {
      const std::string& flag = args[i];
      if (flag == "--seed") {
        auto v = value();
        auto seed = v ? ParseNumber<unsigned long long>(*v) : std::nullopt;
        if (!seed) return fail("--seed needs a whole number");
        bot.seed = *seed;
      } else if (flag == "--level") {
        auto v = value();
        auto number = v ? ParseNumber<int>(*v) : std::nullopt;
        if (!number || *number < 1 || *number > kMaxToolFileNumber)
          return fail("--level needs a level number from 1 to " + std::to_string(kMaxToolFileNumber));
        bot.level = *number;
      } else if (flag == "--plays") {
        auto v = value();
        auto plays = v ? ParseNumber<int>(*v) : std::nullopt;
        if (!plays || *plays < 1 || *plays > 100000) return fail("--plays needs a number from 1 to 100000");
        bot.plays = *plays;
      } else if (flag == "--noisy") {
        bot.noisy = true;
      } else if (flag == "--certify" || flag == "--report" || flag == "--design") {
        // The three folder flags share this check; the conditional below yields the matching field
        // itself, and the value is assigned straight into it.
        auto v = value();
        if (!v || v->empty()) return fail(flag + " needs a folder");
        (flag == "--certify"  ? bot.certifyFolder
         : flag == "--report" ? bot.reportFolder
                              : bot.designFolder) = *v;
      } else if (flag == "--from" || flag == "--to") {
        auto v = value();
        auto number = v ? ParseNumber<int>(*v) : std::nullopt;
        if (!number || *number < 1 || *number > kMaxToolFileNumber)
          return fail(flag + " needs a level number from 1 to " + std::to_string(kMaxToolFileNumber));
        (flag == "--from" ? bot.from : bot.to) = *number;
      } else if (flag == "--jobs") {
        auto v = value();
        auto jobs = v ? ParseNumber<int>(*v) : std::nullopt;
        if (!jobs || *jobs < 1 || *jobs > 64) return fail("--jobs needs a number from 1 to 64");
        bot.jobs = *jobs;
      } else if (!flag.starts_with("--") && !bot.levelFile) {
        // Takes the first argument without dashes, wherever it stands. A second one falls through
        // to the unknown option error.
        bot.levelFile = flag;
      } else {
        return fail("unknown bot option " + flag);
      }
    }
    // Counts the kinds of task asked for, which must come to exactly one: a level file together
    // with --level 3 makes two and is refused, and seed or plays alone make none.
    const int tasks = (bot.levelFile ? 1 : 0) + (bot.level ? 1 : 0) + (bot.certifyFolder ? 1 : 0) +
                      (bot.reportFolder ? 1 : 0) + (bot.designFolder ? 1 : 0);
    if (tasks != 1)
      return fail("bot needs one of a level file, --level N, --certify DIR, --report DIR or --design DIR");
    // Checked after the loop because either end may come first or keep its default: "--from 301"
    // alone fails, as the upper end stays at 300.
    if (bot.from > bot.to) return fail("--from must not be above --to");
    options.headless = true;
    options.bot = std::move(bot);
    return {options, {}};
  }

  if (!args.empty() && args[0] == "gen-levels") {
    GenLevelsOptions gen;
    for (i = 1; i < args.size(); ++i) {
      const std::string& flag = args[i];
      if (flag == "--patterns" || flag == "--out") {
        auto v = value();
        if (!v || v->empty()) return fail(flag + " needs a folder");
        (flag == "--patterns" ? gen.patternFolder : gen.outFolder) = *v;
      } else if (flag == "--from" || flag == "--to") {
        auto v = value();
        auto number = v ? ParseNumber<int>(*v) : std::nullopt;
        if (!number || *number < 1 || *number > kMaxToolFileNumber)
          return fail(flag + " needs a level number from 1 to " + std::to_string(kMaxToolFileNumber));
        (flag == "--from" ? gen.from : gen.to) = *number;
      } else if (flag == "--seed") {
        auto v = value();
        auto seed = v ? ParseNumber<unsigned long long>(*v) : std::nullopt;
        if (!seed) return fail("--seed needs a whole number");
        gen.seed = *seed;
      } else {
        return fail("unknown gen-levels option " + flag);
      }
    }
    // The defaults take part here too: "--to 100" alone is refused, because the lower end stays at
    // 201.
    if (gen.from > gen.to) return fail("--from must not be above --to");
    options.headless = true;
    options.genLevels = std::move(gen);
    return {options, {}};
  }

  // No command word was found, so i is still 0 and the first argument is read as a flag like the
  // others.
  for (; i < args.size(); ++i) {
    const std::string& flag = args[i];
    std::string error;
    if (ParseAdOption(args, i, options.ads, error)) {
      if (!error.empty()) return fail(error);
    } else if (flag == "--editor") {
      options.editor = true;
    } else if (flag == "--pattern-editor") {
      options.patternEditor = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--sandbox") {
      options.sandbox = true;
    } else if (flag == "--verbose") {
      options.verbose = true;
    } else if (flag == "--stats") {
      options.stats = true;
    } else if (flag == "--classic-power-bar") {
      options.classicPowerBar = true;
    } else if (flag == "--frames") {
      auto v = value();
      auto frames = v ? ParseNumber<int>(*v) : std::nullopt;
      // Zero is a valid count. Negative numbers are refused, so the default of -1, which means no
      // limit was given, cannot be typed in.
      if (!frames || *frames < 0) return fail("--frames needs a number of steps (0 or more)");
      options.frames = *frames;
    } else if (flag == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) return fail("--screenshot needs a file name");
      options.screenshot = *v;
    } else if (flag == "--level") {
      auto v = value();
      auto level = v ? ParseNumber<int>(*v) : std::nullopt;
      // Only the lower bound is checked here, unlike the bot's --level, which also has a highest
      // number.
      if (!level || *level < 1) return fail("--level needs a level number (1 or more)");
      options.level = *level;
    } else if (flag == "--seed") {
      auto v = value();
      auto seed = v ? ParseNumber<unsigned long long>(*v) : std::nullopt;
      if (!seed) return fail("--seed needs a whole number");
      options.seed = *seed;
    } else if (flag == "--shots") {
      // Angles and "back" (the back key); "s" is the simulator's swap, so it is refused here.
      auto v = value();
      if (!v || v->empty()) return fail("--shots needs a comma-separated list of angles in degrees or back");
      std::string_view list = *v;
      while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // Both "back" and a bad number come out as nullopt, so the next check must look at the
        // item's text to tell them apart. "10,back,-5" ends as {10, none, -5}. The list is not
        // cleared, so a repeated --shots adds to it.
        const auto angle = item == "back" ? std::nullopt : ParseNumber<double>(item);
        if (item != "back" && (!angle || !std::isfinite(*angle)))
          return fail("--shots takes angles in degrees and back");
        options.shots.push_back(angle);
      }
    } else if (flag == "--size") {
      auto v = value();
      auto size = v ? ParseSize(*v) : std::nullopt;
      if (!size) return fail("--size needs WIDTHxHEIGHT in pixels, each from 1 to 8192");
      options.size = *size;
    } else {
      return fail("unknown option " + flag);
    }
  }
  // Waits for the end of the loop so that the two flags are caught in either order.
  if (options.editor && options.patternEditor)
    return fail("--editor and --pattern-editor open one tool each");
  return {options, {}};
}
