#pragma once
// The clip names the board, the bubbles, the cannon and the power bar play, as the sound
// controller takes them. Lists hold variants: a random one is picked, or the one of a crack number.
#include <string_view>

#include "ui/sound/clip_list.hpp"

struct GameSfxController {
  static constexpr std::string_view SfxBallShot = "SfxBallShot";
  static constexpr std::string_view SfxBallPlaced = "SfxBallPlaced";
  static constexpr ClipList SfxBallPops{"SfxBallPops", 5};
  static constexpr std::string_view SfxTargetBall = "SfxTargetBall";
  static constexpr ClipList SfxBubbles{"SfxBubbles", 3};
  static constexpr std::string_view SfxPowerupShot = "SfxPowerupShot";
  static constexpr std::string_view SfxDynamite = "SfxDynamite";
  static constexpr std::string_view SfxHammer = "SfxHammer";
  static constexpr std::string_view SfxBomb = "SfxBomb";
  static constexpr std::string_view SfxTriBomb = "SfxTriBomb";
  static constexpr std::string_view SfxRainbow = "SfxRainbow";
  static constexpr std::string_view SfxShuriken = "SfxShuriken";
  static constexpr ClipList SfxCompleteBallShots{"SfxCompleteBallShots", 3};
  static constexpr ClipList SfxCompleteBallXs{"SfxCompleteBallXs", 3};
  static constexpr std::string_view SfxMetal = "SfxMetal";
  // Indexed by crack number - 1; ice and bricks break at the second hit.
  static constexpr ClipList SfxBrickCracks{"SfxBrickCracks", 2};
  static constexpr ClipList SfxIceCracks{"SfxIceCracks", 2};
  static constexpr std::string_view SfxLightning = "SfxLightning";
  static constexpr std::string_view SfxRainbowFlower = "SfxRainbowFlower";
  static constexpr std::string_view SfxMagicBrick = "SfxMagicBrick";
  static constexpr std::string_view SfxMetalVanish = "SfxMetalVanish";
  static constexpr std::string_view SfxExplosion1 = "SfxExplosion1";
  static constexpr std::string_view SfxExplosion2 = "SfxExplosion2";
  static constexpr std::string_view SfxSwitchBubble = "SfxSwitchBubble";
  static constexpr std::string_view SfxPowerUpAdd = "SfxPowerUpAdd";
  static constexpr std::string_view SfxPowerUpFill = "SfxPowerUpFill";
  static constexpr std::string_view SfxPowerUpFull = "SfxPowerUpFull";
  static constexpr std::string_view SfxBubbleBounce = "SfxBubbleBounce";
  static constexpr std::string_view SfxBubbleBounceWooden = "SfxBubbleBounceWooden";
  static constexpr std::string_view SfxBubbleBounceWooden2 = "SfxBubbleBounceWooden2";
};
