#pragma once
// A picture uploaded to one renderer. Renderer::CreateTexture makes it; it is freed with its last
// owner, or with its renderer if that goes first (the texture then draws nothing).
namespace eng {

class Texture {
 public:
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }

 protected:
  Texture(int width, int height) : m_width(width), m_height(height) {}

 private:
  int m_width;
  int m_height;
};

}  // namespace eng
