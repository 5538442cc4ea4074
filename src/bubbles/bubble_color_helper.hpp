#pragma once
// The pictures of the seven bubble colours, indexed by BubbleColor value (entry 0, None, has no
// picture). One per game scene; the game controller swaps in the character's ball set when a
// level starts.
#include <array>
#include <string>

#include "board/bubble_types.hpp"
#include "engine/core/component.hpp"

class BubbleColorHelper : public eng::Component {
 public:
  using SpriteSet = std::array<std::string, kBubbleColorCount>;

  BubbleColorHelper();
  ~BubbleColorHelper() override;
  static BubbleColorHelper* Instance() { return s_instance; }

  // "bubble/Red" ... and "bubble/Warp/Red" ...: the art library's names.
  static SpriteSet DefaultColorSprites();
  static SpriteSet DefaultWarpColorSprites();

  SpriteSet colorSprites = DefaultColorSprites();
  SpriteSet warp_colorSprites = DefaultWarpColorSprites();

  // Empty for None and for values outside the enum.
  const std::string& GetBubbleColorSprite(BubbleColor color) const;
  const std::string& GetBubbleWarpColorSprite(BubbleColor color) const;
  void SetUpBallSet(const SpriteSet& spriteSet) { colorSprites = spriteSet; }

 private:
  static inline BubbleColorHelper* s_instance = nullptr;
};
