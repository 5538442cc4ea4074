/*
 * Maps each clip name to a recipe and its rendered samples. Register only stores the recipe; the
 * samples are made by Render, from RenderStartUpClips or from the first Find, whichever comes
 * first.
 */
#include "engine/audio/clip_bank.hpp"

#include "engine/core/log.hpp"

namespace eng {

bool ClipBank::Register(std::string name, ClipRecipe recipe, RenderWhen when) {
  if (name.empty()) {
    Log::Error("audio: a clip needs a name");
    return false;
  }
  if (m_entries.count(name) != 0) {
    Log::Error("audio: clip \"" + name + "\" is registered twice; the first recipe stays");
    return false;
  }
  m_entries.emplace(std::move(name), Entry{std::move(recipe), when, false, {}});
  return true;
}

bool ClipBank::Has(std::string_view name) const { return m_entries.find(name) != m_entries.end(); }

// The caller waits for the rendering on a clip's first use. The pointer survives later
// registrations because std::map does not move its entries.
const PcmClip* ClipBank::Find(std::string_view name) {
  auto it = m_entries.find(name);
  if (it == m_entries.end()) return nullptr;
  Render(it->second, m_sampleRate);
  return &it->second.clip;
}

bool ClipBank::IsRendered(std::string_view name) const {
  auto it = m_entries.find(name);
  return it != m_entries.end() && it->second.rendered;
}

void ClipBank::RenderStartUpClips() {
  for (auto& [name, entry] : m_entries) {
    if (entry.when == RenderWhen::AtStartUp) Render(entry, m_sampleRate);
  }
}

std::vector<std::string> ClipBank::Names() const {
  std::vector<std::string> names;
  names.reserve(m_entries.size());
  for (const auto& [name, entry] : m_entries) names.push_back(name);
  return names;
}

void ClipBank::Render(Entry& entry, int sampleRate) {
  // Rendering again would replace samples that a handed-out pointer or the mixer may still be
  // using.
  if (entry.rendered) return;
  struct Renderer {
    int rate;
    PcmClip operator()(const SoundRecipe& r) const { return RenderSound(r, rate); }
    PcmClip operator()(const NoteSequence& s) const { return RenderSequence(s, rate); }
  };
  // The recipe's type in the variant picks the overload.
  entry.clip = std::visit(Renderer{sampleRate}, entry.recipe);
  entry.rendered = true;
}

}  // namespace eng
