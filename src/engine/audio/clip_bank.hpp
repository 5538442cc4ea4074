#pragma once
// The named clips of the game, made by code: a recipe per name, rendered once and kept. Short
// effects are rendered at start-up; long ones (music loops) on first use, so start-up stays fast.
// The bank owns every rendered clip; pointers it hands out stay valid for its lifetime.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/audio/pcm_clip.hpp"
#include "engine/audio/sequence.hpp"
#include "engine/audio/sound_recipe.hpp"

namespace eng {

using ClipRecipe = std::variant<SoundRecipe, NoteSequence>;

enum class RenderWhen { AtStartUp, OnFirstUse };

class ClipBank {
 public:
  explicit ClipBank(int sampleRate = kAudioSampleRate) : m_sampleRate(sampleRate) {}

  // False (and a log line) when the name is empty or already taken: a clip never changes once
  // it may be playing.
  bool Register(std::string name, ClipRecipe recipe, RenderWhen when = RenderWhen::AtStartUp);
  bool Has(std::string_view name) const;
  // The clip, rendered now if it was not yet; null for an unknown name.
  const PcmClip* Find(std::string_view name);
  bool IsRendered(std::string_view name) const;
  // Renders every start-up clip not rendered yet.
  void RenderStartUpClips();
  std::vector<std::string> Names() const;
  int SampleRate() const { return m_sampleRate; }

 private:
  struct Entry {
    ClipRecipe recipe;
    RenderWhen when;
    bool rendered = false;
    PcmClip clip;
  };
  static void Render(Entry& entry, int sampleRate);

  int m_sampleRate;
  std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace eng
