/*
 * Joins the game, interface and music clip lists and registers them in the bank one by one. Names
 * the bank already holds are skipped and counted for a single warning; the others get a seed
 * hashed from their name before their recipe is moved into the bank. The list is built anew on
 * each call, so emptying it costs later calls nothing.
 */
#include "ui/sound/clip_catalogue.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/log.hpp"
#include "ui/sound/catalogue_recipes.hpp"

namespace {

std::vector<CatalogueClip> AllClips() {
  std::vector<CatalogueClip> all = GameSfxClips();
  for (auto* part : {&UISfxClips, &MusicClips}) {
    std::vector<CatalogueClip> more = (*part)();
    all.insert(all.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  return all;
}

// FNV-1a: every clip gets noise of its own, and the same noise on every run.
std::uint64_t NameSeed(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace

int RegisterClipCatalogue(eng::ClipBank& bank) {
  int added = 0;
  int present = 0;
  for (CatalogueClip& clip : AllClips()) {
    if (bank.Has(clip.name)) {
      ++present;
      continue;
    }
    // The seed has to go in before the recipe is moved away below, and each recipe type needs a
    // seed field.
    std::visit([&](auto& recipe) { recipe.seed = NameSeed(clip.name); }, clip.recipe);
    if (bank.Register(clip.name, std::move(clip.recipe), clip.when)) ++added;
  }
  if (present > 0) {
    eng::Log::Warning("audio: " + std::to_string(present) +
                      " catalogue clips were registered already; kept as they are");
  }
  return added;
}

std::vector<std::string> CatalogueClipNames() {
  std::vector<std::string> names;
  for (const CatalogueClip& clip : AllClips()) names.push_back(clip.name);
  return names;
}
