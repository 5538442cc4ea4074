/*
 * Gathers the recipes of the picture groups, draws them on several threads and keeps the results
 * by name. MakeArtLibrary finishes the plain recipes first, then runs the composite ones, which
 * are handed the library and can use the pictures in it. AddToTextures passes the stored pictures
 * on for rendering.
 */
#include "art/art_library.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

#include "art/recipes.hpp"
#include "engine/core/log.hpp"
#include "engine/render/texture_library.hpp"

namespace art {

// An empty picture is reported but still stored, and a repeated name replaces the earlier picture.
void ArtLibrary::Add(std::string name, Picture picture) {
  if (picture.image.Empty()) eng::Log::Warning("ArtLibrary: picture " + name + " is empty");
  m_pictures.insert_or_assign(std::move(name), std::move(picture));
}

// The pointer leads into the map: adding other names leaves it valid, while adding the same name
// again changes the picture behind it.
const Picture* ArtLibrary::Find(std::string_view name) const {
  const auto it = m_pictures.find(name);
  return it == m_pictures.end() ? nullptr : &it->second;
}

// The views point at the map's own keys, so they must not outlive the library.
std::vector<std::string_view> ArtLibrary::Names() const {
  std::vector<std::string_view> names;
  names.reserve(m_pictures.size());
  for (const auto& entry : m_pictures) names.push_back(entry.first);
  return names;
}

std::vector<Recipe> AllRecipes() {
  std::vector<Recipe> recipes;
  AddBubbleRecipes(recipes);
  AddObstacleRecipes(recipes);
  AddActiveRecipes(recipes);
  AddBallRecipes(recipes);
  AddUiRecipes(recipes);
  AddTutorialRecipes(recipes);
  AddMapRecipes(recipes);
  AddFxRecipes(recipes);
  AddEffectRecipes(recipes);
  AddFigureFaceRecipes(recipes);
  AddHamsterRecipes(recipes);
  AddMonkeyRecipes(recipes);
  return recipes;
}

std::vector<CompositeRecipe> AllCompositeRecipes() {
  std::vector<CompositeRecipe> recipes;
  AddHamsterStill(recipes);
  AddMonkeyStill(recipes);
  return recipes;
}

ArtLibrary MakeArtLibrary(int threads) {
  const std::vector<Recipe> recipes = AllRecipes();
  // Sized before the threads start, because growing the vector would move slots while they are
  // being written.
  std::vector<Picture> pictures(recipes.size());
  // hardware_concurrency may return 0 when the count is unknown.
  const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // The limit of 8 applies only to the automatic choice: 0 on 16 cores gives 8, while an explicit
  // 12 stays 12 if there are that many recipes.
  const int workers = std::clamp(threads > 0 ? threads : std::min(hardware, 8), 1,
                                 std::max(1, static_cast<int>(recipes.size())));
  // Workers take recipes by index and write only their own slot, so the result does not depend
  // on which thread drew what.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < recipes.size(); i = next++) pictures[i] = recipes[i].draw();
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too: 4 workers means 3 extra threads.
  for (int i = 1; i < workers; ++i) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  // Filled only after the joins, since Add takes no lock.
  ArtLibrary library;
  for (std::size_t i = 0; i < recipes.size(); ++i) library.Add(recipes[i].name, std::move(pictures[i]));
  for (const CompositeRecipe& composite : AllCompositeRecipes())
    library.Add(composite.name, composite.draw(library));
  return library;
}

std::vector<std::string> AddToTextures(const ArtLibrary& library, eng::TextureLibrary& textures) {
  std::vector<std::string> names;
  for (std::string_view name : library.Names()) {
    const Picture& picture = *library.Find(name);
    names.emplace_back(name);
    textures.Add(names.back(), picture.image);
    if (picture.slice.Any()) {
      const Slice& s = picture.slice;
      // The border order here is left, bottom, right, top, unlike the order of Slice's fields.
      textures.SetBorder(names.back(), {static_cast<float>(s.left), static_cast<float>(s.bottom),
                                        static_cast<float>(s.right), static_cast<float>(s.top)});
    }
  }
  return names;
}

}  // namespace art
