#include "app/startup.hpp"

#include "art/art_library.hpp"
#include "engine/core/log.hpp"
#include "engine/render/texture_library.hpp"

namespace {
void LoadArt(eng::Engine& engine) {
  const art::ArtLibrary library = art::MakeArtLibrary();
  auto& textures = engine.Service<eng::TextureLibrary>();
  for (std::string_view name : library.Names()) textures.Add(std::string(name), library.Find(name)->image);
}
}  // namespace

void StartUp(eng::Engine& engine, const AppOptions& /*options*/) {
  LoadArt(engine);
  engine.RegisterScene("Empty", [](eng::Engine&, eng::Node&) {});
  engine.LoadScene("Empty");
}
