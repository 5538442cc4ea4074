#pragma once
// The recipes behind every catalogue name, split by catalogue. Internal to the clip catalogue.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_bank.hpp"
#include "ui/sound/clip_list.hpp"

struct CatalogueClip {
  std::string name;
  eng::ClipRecipe recipe;
  eng::RenderWhen when = eng::RenderWhen::AtStartUp;
};

class CatalogueBuilder {
 public:
  void Add(std::string_view name, eng::ClipRecipe recipe, eng::RenderWhen when = eng::RenderWhen::AtStartUp);
  // One recipe per variant, made by `variant(index)`.
  void AddList(const ClipList& list, const std::function<eng::ClipRecipe(int)>& variant,
               eng::RenderWhen when = eng::RenderWhen::AtStartUp);
  std::vector<CatalogueClip> Take() { return std::move(m_clips); }

 private:
  std::vector<CatalogueClip> m_clips;
};

std::vector<CatalogueClip> GameSfxClips();
std::vector<CatalogueClip> UISfxClips();
std::vector<CatalogueClip> MusicClips();
