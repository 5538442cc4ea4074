#pragma once
// A one-shot sound effect described as data: layered tones, then saturation and echo. Rendering
// the same recipe always gives the same samples (noise comes from the recipe's own seed).
#include <cstdint>
#include <vector>

#include "engine/audio/pcm_clip.hpp"
#include "engine/audio/synth_mix.hpp"
#include "engine/audio/synth_tone.hpp"

namespace eng {

struct SoundRecipe {
  std::vector<Tone> tones;
  Echo echo;
  float drive = 0.0f;
  float peak = 0.7f;  // the clip's loudest sample, as a fraction of full scale
  std::uint64_t seed = 1;
};

// The clip lasts until the last tone's release and the echo have died away (at most a minute).
PcmClip RenderSound(const SoundRecipe& recipe, int sampleRate);

}  // namespace eng
