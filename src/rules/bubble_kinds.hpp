#pragma once
// One entry per kind of bubble: what the rules need to know of it (its traits) and the behaviour
// it brings to a shot's resolution (rules/kinds/kind_behaviour.hpp). Everything that asks "does
// this kind stop a ball, carry a colour, score" reads the table here.
//
// Adding a kind: write its behaviour class in src/rules/kinds/ (a KindBehaviour with the hooks it
// needs), declare its factory below, and give its entry in kBubbleKinds its traits and factory.
// Its looks and sounds are the scene's: they present the events the behaviour publishes.
#include <array>
#include <memory>

#include "board/bubble_types.hpp"

class KindBehaviour;
using KindFactory = std::unique_ptr<KindBehaviour> (*)();

struct KindTraits {
  // A flying ball passes through it (setting it off) instead of stopping at it.
  bool letsBallThrough = false;
  // It has a colour of its own that the cannon may offer.
  bool carriesColor = false;
  // Popping or dropping it scores.
  bool givesScore = true;
  // A shot ball that comes to rest beside it is shown to it (OnHit).
  bool meetsShot = true;
  // A shot ball that comes to rest beside it is its alone, before any cluster is looked at.
  bool claimsShot = false;
};

struct BubbleKind {
  BubbleType type;
  KindTraits traits;
  KindFactory make = nullptr;  // null: a kind with no behaviour of its own
};

std::unique_ptr<KindBehaviour> MakeIceBehaviour();
std::unique_ptr<KindBehaviour> MakeBrickBehaviour();
std::unique_ptr<KindBehaviour> MakeIronBehaviour();
std::unique_ptr<KindBehaviour> MakeColorIceBehaviour();
std::unique_ptr<KindBehaviour> MakeMagicBrickBehaviour();
std::unique_ptr<KindBehaviour> MakeFragileBehaviour();

inline constexpr std::array<BubbleKind, kBubbleTypeCount> kBubbleKinds = {{
    {BubbleType::Target, {.letsBallThrough = true, .givesScore = false, .meetsShot = false}},
    {BubbleType::MagicBrick, {.carriesColor = true}, MakeMagicBrickBehaviour},
    {BubbleType::Brick, {.givesScore = false}, MakeBrickBehaviour},
    {BubbleType::Lightning, {}},
    {BubbleType::RainbowFlower, {}},
    {BubbleType::Ice, {.givesScore = false}, MakeIceBehaviour},
    {BubbleType::Iron, {.givesScore = false, .claimsShot = true}, MakeIronBehaviour},
    {BubbleType::Bubble,
     {.letsBallThrough = true, .givesScore = false, .meetsShot = false},
     MakeFragileBehaviour},
    {BubbleType::BombH, {}},
    {BubbleType::BombH3, {}},
    {BubbleType::Plus3, {}},
    {BubbleType::Fire, {}},
    {BubbleType::BulletStart, {}},
    {BubbleType::Color, {.carriesColor = true, .meetsShot = false}},
    {BubbleType::Dynamite, {}},
    {BubbleType::Hammer, {}},
    {BubbleType::Bomb, {}},
    {BubbleType::Bomb3, {}},
    {BubbleType::Rainbow, {}},
    {BubbleType::Shuriken, {}},
    {BubbleType::Magic, {}},
    {BubbleType::ColorIce, {.carriesColor = true, .meetsShot = false}, MakeColorIceBehaviour},
    {BubbleType::Warp, {}},
    {BubbleType::LightBullet, {}},
}};

constexpr const BubbleKind& KindOf(BubbleType type) {
  const auto index = static_cast<std::size_t>(type);
  return kBubbleKinds[index < kBubbleKinds.size() ? index : static_cast<std::size_t>(BubbleType::Color)];
}
constexpr KindTraits TraitsOf(BubbleType type) { return KindOf(type).traits; }

static_assert(
    [] {
      for (std::size_t i = 0; i < kBubbleKinds.size(); ++i)
        if (static_cast<std::size_t>(kBubbleKinds[i].type) != i) return false;
      return true;
    }(),
    "kBubbleKinds lists the kinds in BubbleType's order");
