#pragma once
// What one frame drew, item by item: pictures and lines with their texture names, texts with their words and
// the pixel size their glyphs were rendered at, each with its box in output pixels (x right, y down)
// and the colour it was drawn in, enclosing fades included. Tests and tools read it to check what a
// player saw; the scene renderer fills it only when one is attached, so play pays nothing for it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

struct DrawnItem {
  enum class Kind { Sprite, Image, Text, Line };
  Kind kind = Kind::Sprite;
  std::string name;  // the texture (empty: a plain colour), or the text
  Vec2 min;          // output pixels, the upright box around what was drawn
  Vec2 max;
  Color color;
  int pixelSize = 0;  // texts: the glyphs' size in output pixels
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
};

class DrawLog {
 public:
  void Clear() { m_items.clear(); }
  void Add(DrawnItem item) { m_items.push_back(std::move(item)); }
  // The upright pixel box of a local rectangle under `toPixels`.
  static void Box(const Affine& toPixels, Vec2 localMin, Vec2 localMax, DrawnItem& item);

  const std::vector<DrawnItem>& Items() const { return m_items; }
  // The texts drawn, in draw order.
  std::vector<const DrawnItem*> Texts() const;
  // The first text drawn with exactly these words, or null.
  const DrawnItem* FindText(std::string_view text) const;
  // The first picture (sprite, image or line) of this texture, or null.
  const DrawnItem* FindPicture(std::string_view texture) const;
  int CountPictures(std::string_view texture) const;

 private:
  std::vector<DrawnItem> m_items;
};

}  // namespace eng
