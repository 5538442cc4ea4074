#pragma once
// The drawing surface everything on screen goes through: coloured, textured triangles in output
// pixels, blended by alpha. Two outputs implement it: WindowRenderer (SDL's renderer in a window) and
// HeadlessRenderer (SDL's software renderer on an offscreen surface); DrawList records for either.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace eng {

// Laid out like SDL_Vertex so that a batch goes to SDL without copying.
struct Vertex {
  float x = 0.0f, y = 0.0f;  // output pixels
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0.0f, v = 0.0f;  // texture coordinates, 0..1
};

// Rounds a colour (alpha times `alpha`) into a vertex's bytes.
Vertex MakeVertex(Vec2 pixel, Color color, Vec2 uv);

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

class Renderer {
 public:
  Renderer();
  virtual ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Unique for the run, so caches can tell renderers apart even when one reuses another's address.
  std::uint64_t Serial() const { return m_serial; }

  // False when the output could not be created; drawing then does nothing.
  virtual bool Ok() const = 0;
  virtual int Width() const = 0;  // output pixels
  virtual int Height() const = 0;

  // Uploads RGBA8 pixels (straight alpha, rows top to bottom); null when the renderer cannot.
  virtual std::shared_ptr<Texture> CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;

  // Fills the clip rectangle with `color` (the whole output when there is no clip).
  virtual void Clear(Color color) = 0;
  // Triangles, three indices each, textured (or plain when `texture` is null).
  virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  // Limits drawing to `rect` in output pixels; null draws everywhere again.
  virtual void SetClip(const PixelRect* rect) = 0;

  // The frame drawn so far as RGBA8 rows, top to bottom (Width() * Height() * 4 bytes).
  virtual bool ReadPixels(std::vector<std::uint8_t>& rgba) = 0;
  // Shows the frame (a window) or does nothing (offscreen).
  virtual void Present() = 0;
  // Whether the pixels of a shown frame are still there to draw the next one over, so that only
  // what changed needs drawing again. (A GPU's back buffer is not: it must be drawn whole.)
  virtual bool KeepsFrame() const { return false; }
  // Readies the output for a frame. False when the pixels of the last one are gone (a buffer made
  // again at a new size), so this frame must be drawn whole.
  virtual bool BeginFrame() { return true; }

  // Writes the frame drawn so far to a PNG file; in a window, call it before Present.
  bool SaveScreenshot(const std::string& path);

 protected:
  // A renderer that draws for another and shares its textures takes that one's serial, so caches
  // see one renderer.
  explicit Renderer(std::uint64_t sharedSerial) : m_serial(sharedSerial) {}

 private:
  std::uint64_t m_serial;
};

}  // namespace eng
