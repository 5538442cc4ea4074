/*
 * Turns a bubble colour into a texture name from a normal or a warp table, and registers the
 * newest helper as the shared instance that BaseBubble::SetColor consults.
 */
#include "bubbles/bubble_color_helper.hpp"

namespace {
const std::string kNoSprite;

const std::string& Pick(const BubbleColorHelper::SpriteSet& set, BubbleColor color) {
  const int index = static_cast<int>(color);
  // Index 0 and values outside the table yield kNoSprite, whose static lifetime keeps the returned
  // reference valid.
  return index > 0 && index < kBubbleColorCount ? set[static_cast<std::size_t>(index)] : kNoSprite;
}
}  // namespace

BubbleColorHelper::BubbleColorHelper() { s_instance = this; }

BubbleColorHelper::~BubbleColorHelper() {
  // A newer helper may have registered since, and its pointer must survive this one's destruction.
  if (s_instance == this) s_instance = nullptr;
}

BubbleColorHelper::SpriteSet BubbleColorHelper::DefaultColorSprites() {
  SpriteSet set;
  for (int c = 1; c < kBubbleColorCount; ++c)
    set[static_cast<std::size_t>(c)] = "bubble/" + std::string(BubbleColorName(static_cast<BubbleColor>(c)));
  return set;
}

BubbleColorHelper::SpriteSet BubbleColorHelper::DefaultWarpColorSprites() {
  SpriteSet set;
  for (int c = 1; c < kBubbleColorCount; ++c)
    set[static_cast<std::size_t>(c)] =
        "bubble/Warp/" + std::string(BubbleColorName(static_cast<BubbleColor>(c)));
  return set;
}

const std::string& BubbleColorHelper::GetBubbleColorSprite(BubbleColor color) const {
  return Pick(colorSprites, color);
}

const std::string& BubbleColorHelper::GetBubbleWarpColorSprite(BubbleColor color) const {
  return Pick(warp_colorSprites, color);
}
