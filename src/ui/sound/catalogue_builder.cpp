/*
 * Collects named clip recipes in the order they are added; AddList sends each variant through Add,
 * so both fill the same list.
 */
#include "ui/sound/catalogue_recipes.hpp"

void CatalogueBuilder::Add(std::string_view name, eng::ClipRecipe recipe, eng::RenderWhen when) {
  m_clips.push_back({std::string(name), std::move(recipe), when});
}

void CatalogueBuilder::AddList(const ClipList& list, const std::function<eng::ClipRecipe(int)>& variant,
                               eng::RenderWhen when) {
  for (int i = 0; i < list.count; ++i) Add(list[i], variant(i), when);
}
