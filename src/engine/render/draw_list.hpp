#pragma once
// A frame written down instead of drawn: the scene renderer records each frame into a draw list,
// compares it with the last frame it drew, and sends the target only what changed. This is the one
// test of "did anything on screen change": whatever a sprite, label, tween, particle or animation
// does, it shows up here as different triangles, so nothing has to mark itself as changed.
//
//   DrawList list(renderer);
//   ... draw into `list` as into any renderer ...
//   const std::vector<PixelRect> areas = list.Difference(lastFrame);
//   if (!areas.empty()) list.Replay(areas);
#include <span>
#include <vector>

#include "engine/render/renderer.hpp"

namespace eng {

class DrawList final : public Renderer {
 public:
  // Records for `target`: sizes and textures are the target's.
  explicit DrawList(Renderer& target);

  // Forgets the recorded frame (keeping the memory) and the clip.
  void Reset();
  bool Empty() const { return m_commands.empty(); }

  bool Ok() const override { return m_target.Ok(); }
  int Width() const override { return m_width; }
  int Height() const override { return m_height; }
  std::shared_ptr<Texture> CreateTexture(int width, int height, const std::uint8_t* rgba) override {
    return m_target.CreateTexture(width, height, rgba);
  }
  void Clear(Color color) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void SetClip(const PixelRect* rect) override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba) override { return m_target.ReadPixels(rgba); }
  void Present() override {}
  bool KeepsFrame() const override { return m_target.KeepsFrame(); }
  bool BeginFrame() override { return m_target.BeginFrame(); }

  // A few rectangles outside which this frame and `other` give the same pixels; none when they
  // are the same frame. Commands both frames begin and end with are left out; between them, a
  // command that differs from its counterpart (or every command, when the counts differ) puts
  // where it draws, in either frame, inside. Nearby rectangles are merged, so two changes far
  // apart (a figure breathing, a bubble shining) redraw two small areas, not the span between.
  std::vector<PixelRect> Difference(const DrawList& other) const;
  // Draws the pixels of the recorded frame inside `areas` on the target (which must still hold the
  // frame before outside them, see KeepsFrame).
  void Replay(std::span<const PixelRect> areas) const;

 private:
  struct Command {
    bool clear = false;
    Vertex color;                      // a clear's colour
    const Texture* texture = nullptr;  // only for replaying: compared by serial
    std::uint64_t textureSerial = 0;
    PixelRect clip;    // where the command may draw (the whole output without a clip)
    PixelRect bounds;  // where it does draw, within the clip
    std::size_t firstVertex = 0, vertexCount = 0;
    std::size_t firstIndex = 0, indexCount = 0;
  };
  bool Same(const Command& a, const DrawList& other, const Command& b) const;
  void ReplayWithin(const PixelRect& limit) const;

  Renderer& m_target;
  int m_width = 0, m_height = 0;
  PixelRect m_clip;
  std::vector<Command> m_commands;
  std::vector<Vertex> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace eng
