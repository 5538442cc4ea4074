#pragma once
// Every picture of the game, drawn by code at start-up and looked up by name. The library owns
// the pictures; renderers and widgets borrow them (upload once, keep the name).
//
// Names, with <Colour> one of Red Blue Yellow Green Cyan Orange Purple (spelt as the game's
// colour names) and <Kind> the bubble kind's own name:
//   bubble/<Colour>                 glossy colour bubble
//   bubble/Warp/<Colour>            warp bubble showing that colour
//   bubble/ColorIce/shell           ice shell laid over a bubble/<Colour> (hidden once broken)
//   bubble/Ice, bubble/Ice/crack1, bubble/Ice/crack2        ice after 0, 1, 2 hits
//   bubble/Brick, bubble/Brick/crack1, bubble/Brick/crack2  brick after 0, 1, 2 hits
//   bubble/Iron, bubble/MagicBrick, bubble/Bubble (the fragile shell)
//   bubble/Target, bubble/Fire, bubble/Lightning, bubble/BombH, bubble/BombH3, bubble/Plus3,
//   bubble/RainbowFlower
//   ball/Bomb, ball/Bomb3, ball/Dynamite, ball/Hammer, ball/Rainbow, ball/Shuriken,
//   ball/Shuriken/spin (the spinning picture in flight), ball/LightBullet
//   guide/<Colour>, guide/None      one dot of the guide line (None: special balls); tiles along x
//   cannon/base, cannon/barrel      the barrel's pivot is its rotation point
//   ui/panel, ui/panel/inner, ui/ribbon               popup body, inset area, title ribbon (9-slice)
//   ui/button/green|blue|red|orange|gray              pill buttons (9-slice)
//   ui/button/round                                   round icon button
//   ui/icon/<name>                  close settings play pause replay home sound music plus coin
//                                   target lock
//   ui/star/on, ui/star/off, ui/star/small/on, ui/star/small/off
//   ui/bar/frame, ui/bar/fill, ui/bar/fill/power      fill bars (9-slice); a fill covers the
//                                                     frame's well, inset 10 px on every side
//   ui/slot, ui/bag, ui/badge/best, ui/cover          special-ball slot, score bag, best-score
//                                                     badge, a white pixel to tint for dimming
//   map/node/active, map/node/gray, map/marker        level-map nodes and the current-level pin
//   bg/game/0 .. bg/game/3          game backgrounds, drawn at quarter size (720 x 1280 look)
//   bg/map/0 .. bg/map/3            level-map pieces, quarter size of 720 x 1644 / 1972
//   fx/spark, fx/glow, fx/star, fx/ring, fx/hex, fx/bird, fx/blade, fx/lightning, fx/smoke,
//   fx/confetti                     particles and effect pictures
//   rig/eye/open|closed|happy|sad, rig/mouth/smile|open|frown, rig/shadow   faces of the figures
//   rig/hamster/body|head|ear|arm|foot, rig/monkey/body|head|ear|arm|leg|tail
//                                   parts of the figures in assets/rigs/ (2 px per figure unit)
//   rig/hamster/still, rig/monkey/still   each figure in its set-up pose, shown when its figure
//                                   file cannot be read; the pivot is at the feet
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/paint/image.hpp"

namespace eng {
class TextureLibrary;
}

namespace art {

// Board bubbles and balls are drawn this many pixels square; the disc fills the picture edge to
// edge, so a picture drawn at the cell size shows a bubble of the cell size.
inline constexpr int kBubbleSize = 128;

// The border (pixels) that keeps its size when a picture is stretched; all zero: scale it whole.
struct Slice {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

struct Picture {
  eng::Image image;
  Slice slice;
  eng::Vec2 pivot{0.5f, 0.5f};  // rotation and anchor point, as fractions of width and height
};

class ArtLibrary {
 public:
  void Add(std::string name, Picture picture);
  // Null when no picture has that name.
  const Picture* Find(std::string_view name) const;
  std::vector<std::string_view> Names() const;  // sorted
  std::size_t Size() const { return m_pictures.size(); }

 private:
  std::map<std::string, Picture, std::less<>> m_pictures;
};

// Draws every picture. `threads` 0 picks from the hardware; the pictures are the same bytes for
// any thread count.
ArtLibrary MakeArtLibrary(int threads = 0);

// Hands every picture, with its slice border, to the texture library; returns the names added.
std::vector<std::string> AddToTextures(const ArtLibrary& library, eng::TextureLibrary& textures);

// The seven colour names, in the game's colour order (Red = 1 ... Purple = 7).
inline constexpr std::string_view kColourNames[] = {"Red",  "Blue",   "Yellow", "Green",
                                                    "Cyan", "Orange", "Purple"};

}  // namespace art
