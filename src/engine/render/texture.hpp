#pragma once
// A picture uploaded to one renderer. Renderer::CreateTexture makes it; it is freed with its last
// owner, or with its renderer if that goes first (the texture then draws nothing).
#include <cstdint>

namespace eng {

class Texture {
 public:
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Unique for the run: a frame that names the same serials drew the same pictures, even when a
  // texture was freed and another took its address.
  std::uint64_t Serial() const { return m_serial; }

 protected:
  Texture(int width, int height);

 private:
  std::uint64_t m_serial;
  int m_width;
  int m_height;
};

}  // namespace eng
