#pragma once
// What the rules of a level tell the presentation: one small value per thing that happened, in
// the order it happened. The scene's presenters turn them into sprites, tweens, texts and sounds;
// the simulator's trace prints them. Positions are in the board container's space (where the
// hanging bubbles are placed); the presenter maps them to the screen.
//
// What a shot does to the board is decided the moment it is fired, but shown over the next
// seconds: the events of a shot's resolution (Landed, Popped, Dropped, Scored) carry `time`, the
// seconds after the ball left the cannon at which the player sees them happen (the sum-up's
// scores count from the sum-up's start). Rules code that sets a bubble off later says so here,
// and the presenter plays it then.
//
// Add a kind at the end of GameEvent and of EventKind (the two share their order), name it in
// EventKindName, and give it a consumer (or a line in kAwaitingPresentation).
#include <cstdint>
#include <string_view>
#include <variant>

#include "board/bubble_types.hpp"
#include "board/cell.hpp"

// A point in the board container's space.
struct BoardPoint {
  float x = 0.0f;
  float y = 0.0f;
  friend constexpr bool operator==(BoardPoint, BoardPoint) = default;
};

struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// The sounds the rules ask for; the sound controller picks the clip (and a variant of a list).
enum class SoundCue {
  BallShot,          // a colour ball leaves the cannon
  PowerupShot,       // a special ball leaves the cannon
  BubbleBounce,      // a ball meets a side wall
  BallPop,           // a colour bubble pops
  TargetBall,        // a target bubble is freed
  SwitchBubble,      // a ball is loaded or the two balls are swapped
  PowerUpFill,       // the power bar rises
  PowerUpFull,       // the power bar is full
  CompleteBallShot,  // a remaining shot flies out in the sum-up
  CompleteBallX,     // and bursts
  Bomb,              // a bomb goes off (or a bomb of the triple bomb)
  TriBomb,           // a bomb of the triple bomb goes off
  Dynamite,          // the dynamite goes off
  Hammer,            // the hammer strikes
  Rainbow,           // the rainbow ball pops its clusters
  Shuriken,          // the wind spinner cuts one more cell
  LightningBall,     // the lightning ball clears its row
  IceCrack,          // an ice bubble cracks (or breaks)
  BrickCrack,        // a brick cracks (or breaks)
  Metal,             // an iron bubble swallows a ball
  MetalVanish,       // an iron bubble has swallowed its last
  MagicBrick,        // a magic brick shows its colour
  FragileBurst,      // a fragile bubble bursts
  Explosion1,        // a bomb bubble blows up
  Explosion2,        // a triple bomb bubble blows up
  RainbowFlower,     // a rainbow flower takes its colour
};

// How a bubble of a special kind reacted; each kind's presenter reads the ones it knows.
enum class Reaction {
  Cracked,      // ice or brick took a hit: `stage` hits so far
  Swallowed,    // an iron bubble swallowed the shot ball: `stage` balls so far; the ball was at `from`
  ShellBroken,  // a colour-ice bubble lost its shell and stays
  Revealed,     // a magic brick shows its colour and is a colour bubble from now on
  BallUsed,     // the shot ball is used up where it came to rest, without hanging
};

namespace events {
// A ball left the cannon at `angle` (degrees, 0 straight up, positive to the left).
struct ShotFired {
  BubbleType type = BubbleType::Color;
  BubbleColor color = BubbleColor::None;
  float angle = 0.0f;
};
// A shot came to rest in `cell` (before it pops or hangs).
struct Landed {
  Cell cell;
  BubbleType type = BubbleType::Color;
  BubbleColor color = BubbleColor::None;
  float time = 0.0f;
};
// A board bubble popped in place.
struct Popped {
  Cell cell;
  BubbleType type = BubbleType::Color;
  BubbleColor color = BubbleColor::None;
  BoardPoint at;
  float time = 0.0f;
};
// A board bubble lost its hold and falls.
struct Dropped {
  Cell cell;
  BubbleType type = BubbleType::Color;
  BubbleColor color = BubbleColor::None;
  BoardPoint at;
  float time = 0.0f;
};
// `value` points were scored at `at` (or by a score bag), making the level's score `score`; the
// HUD shows it after `delay` seconds.
struct Scored {
  int value = 0;
  int score = 0;
  BoardPoint at;
  float delay = 0.0f;
  bool inBag = false;
  float time = 0.0f;
};
// The praise for a shot that popped many bubbles ("Cool", "Great!", "Awesome!").
struct Praise {
  std::string_view text;
  Rgba8 color;
};
// Another popping shot of a combo: the `count`th, shown near `at`.
struct Combo {
  int count = 0;
  BoardPoint at;
};
// A shot popped 20 bubbles or more.
struct Confetti {};
// The background darkens behind a special shot (`dark`), and brightens again.
struct Dim {
  bool dark = false;
};
// The power bar's fill, 0 to 1.
struct PowerFill {
  float fill = 0.0f;
};
// The power bar has just filled.
struct PowerFull {};
// A star flies to special-ball slot `slot`, which gains a ball on arrival.
struct Star {
  int slot = 0;
};
// The power-ball buttons are shown or hidden.
struct PowerButtons {
  bool shown = false;
};
struct Sound {
  SoundCue cue = SoundCue::BallShot;
  // Which clip of a list (the crack of the nth hit); -1 leaves the pick to the sound controller.
  int variant = -1;
};
// A bubble of a special kind reacted in place at `time`.
struct Reacted {
  Cell cell;
  BubbleType type = BubbleType::Color;
  BubbleColor color = BubbleColor::None;
  Reaction what = Reaction::Cracked;
  int stage = 0;
  BoardPoint at;
  BoardPoint from;
  float time = 0.0f;
};
// A special ball's effect shows at `at`, on `cell`: a bomb's blast, the hammer's swing, the
// rainbow ball's burst, the wind spinner arriving at the next cell up, the lightning ball's bolt
// along the row of `cell`.
struct BallEffect {
  BubbleType type = BubbleType::Bomb;
  Cell cell;
  BoardPoint at;
  float time = 0.0f;
};
// The level is won with this result (after the sum-up of the shots left).
struct Won {
  int score = 0;
  int stars = 0;
};
// The level is lost (after the save-me offer, if any).
struct Lost {
  int score = 0;
};

// The active bubbles' reactions, each at the `time` it starts (seconds after the shot's release,
// as above); the presenter plays the reaction's own course from there (ActiveTiming).

// A target bubble was freed: it pulses, then its creature flies to the HUD's target counter,
// which shows how many of `total` are free (all but `left`) once it arrives.
struct TargetFreed {
  Cell cell;
  BoardPoint at;
  int left = 0;
  int total = 0;
  float time = 0.0f;
};
// A fire bubble's blade flies straight up from `cell`, one row a step, for `steps` rows.
struct BladeFlight {
  Cell cell;
  BoardPoint at;
  int steps = 0;
  float time = 0.0f;
};
// A lightning bubble shakes, then clears its row.
struct LightningRow {
  Cell cell;
  BoardPoint at;
  float time = 0.0f;
};
// A bomb bubble marks the cells within `range`, shakes and blows them up.
struct Blast {
  Cell cell;
  BoardPoint at;
  int range = 1;
  float time = 0.0f;
};
// A plus-three bubble gave `count` more shots, making `shotsLeft`.
struct ShotsAdded {
  BoardPoint at;
  int count = 0;
  int shotsLeft = 0;
  float time = 0.0f;
};
// A rainbow flower blew away every bubble in view of `color`.
struct FlowerBloom {
  Cell cell;
  BoardPoint at;
  BubbleColor color = BubbleColor::None;
  float time = 0.0f;
};
// A warp bubble fades into a new colour (after every shot, and as the board is laid out).
struct WarpRecolored {
  Cell cell;
  BubbleColor color = BubbleColor::None;
};
}  // namespace events

using GameEvent =
    std::variant<events::ShotFired, events::Landed, events::Popped, events::Dropped, events::Scored,
                 events::Praise, events::Combo, events::Confetti, events::Dim, events::PowerFill,
                 events::PowerFull, events::Star, events::PowerButtons, events::Sound, events::Won,
                 events::Lost, events::BallEffect, events::TargetFreed, events::BladeFlight,
                 events::LightningRow, events::Blast, events::ShotsAdded, events::FlowerBloom,
                 events::WarpRecolored, events::Reacted>;

enum class EventKind {
  ShotFired,
  Landed,
  Popped,
  Dropped,
  Scored,
  Praise,
  Combo,
  Confetti,
  Dim,
  PowerFill,
  PowerFull,
  Star,
  PowerButtons,
  Sound,
  Won,
  Lost,
  BallEffect,
  TargetFreed,
  BladeFlight,
  LightningRow,
  Blast,
  ShotsAdded,
  FlowerBloom,
  WarpRecolored,
  Reacted,
};
inline constexpr int kEventKindCount = static_cast<int>(std::variant_size_v<GameEvent>);
static_assert(static_cast<int>(EventKind::Reacted) + 1 == kEventKindCount, "one EventKind per event");

constexpr EventKind KindOf(const GameEvent& event) { return static_cast<EventKind>(event.index()); }
std::string_view EventKindName(EventKind kind);
std::string_view SoundCueName(SoundCue cue);
std::string_view ReactionName(Reaction reaction);
