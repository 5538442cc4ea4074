/*
 * Keeps a copy of each picture's pixels and uploads it when Get first asks for it. An entry
 * remembers the serial of the renderer it was uploaded to, and a different serial triggers a new
 * upload from the kept pixels.
 */
#include "engine/render/texture_library.hpp"

#include "engine/core/log.hpp"

namespace eng {

bool TextureLibrary::Add(const std::string& name, int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) {
    Log::Error("texture " + name + ": no pixels to add");
    return false;
  }
  // Replacing a picture reuses its entry, so a border set earlier stays.
  Entry& entry = m_entries[name];
  entry.width = width;
  entry.height = height;
  entry.pixels.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  entry.uploaded.reset();
  // Zero marks an entry as not uploaded, so the next Get sends the new pixels; renderer serials
  // must therefore differ from 0.
  entry.rendererSerial = 0;
  return true;
}

bool TextureLibrary::Add(const std::string& name, const Image& image) {
  return Add(name, image.Width(), image.Height(), image.Empty() ? nullptr : image.Data());
}

void TextureLibrary::Remove(const std::string& name) { m_entries.erase(name); }

void TextureLibrary::SetBorder(const std::string& name, SliceBorder border) {
  // A border for an unknown name is dropped, so add the picture first.
  auto it = m_entries.find(name);
  if (it != m_entries.end()) it->second.border = border;
}

SliceBorder TextureLibrary::Border(const std::string& name) const {
  auto it = m_entries.find(name);
  return it == m_entries.end() ? SliceBorder{} : it->second.border;
}

Vec2 TextureLibrary::Size(const std::string& name) const {
  auto it = m_entries.find(name);
  if (it == m_entries.end()) return {};
  return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

Texture* TextureLibrary::Get(const std::string& name, Renderer& renderer) {
  auto it = m_entries.find(name);
  if (it == m_entries.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.rendererSerial != renderer.Serial()) {  // a failed upload is not retried every frame
    entry.uploaded = renderer.CreateTexture(entry.width, entry.height, entry.pixels.data());
    entry.rendererSerial = renderer.Serial();
  }
  // The pointer is borrowed: replacing or removing the picture, or asking for another renderer,
  // releases the library's hold on it.
  return entry.uploaded.get();
}

}  // namespace eng
