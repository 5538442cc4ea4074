#pragma once
// Pictures by name ("bubble_red", "panel"). A service: art code adds pixels at start-up, sprites and
// interface images name what they draw. The library keeps the pixels and uploads each picture to a
// renderer the first time it is drawn there (again after a change of renderer).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/paint/image.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

// The edges of a picture (texture pixels) that keep their size when it is stretched as a 9-slice.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class TextureLibrary : public System {
 public:
  // Copies `width` x `height` RGBA8 pixels (straight alpha, rows top to bottom) under `name`,
  // replacing what was there. Returns false, adding nothing, for an empty size or missing pixels.
  bool Add(const std::string& name, int width, int height, const std::uint8_t* rgba);
  bool Add(const std::string& name, const Image& image);
  void Remove(const std::string& name);
  // The picture's own 9-slice border, used by sliced images that set none (none by default).
  void SetBorder(const std::string& name, SliceBorder border);
  SliceBorder Border(const std::string& name) const;
  bool Has(const std::string& name) const { return m_entries.count(name) != 0; }
  // Pixel size of the picture, (0, 0) for an unknown name.
  Vec2 Size(const std::string& name) const;
  std::size_t Count() const { return m_entries.size(); }

  // The picture uploaded to `renderer`; null for an unknown name or a failed upload.
  Texture* Get(const std::string& name, Renderer& renderer);

 private:
  struct Entry {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::shared_ptr<Texture> uploaded;
    std::uint64_t rendererSerial = 0;
    SliceBorder border;
  };
  std::unordered_map<std::string, Entry> m_entries;
};

}  // namespace eng
