/*
 * Renders layered tones into one float buffer, then saturates, echoes and scales the sum into a
 * 16-bit clip.
 */
#include "engine/audio/sound_recipe.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"

namespace eng {
namespace {
constexpr double kMaxClipSeconds = 60.0;
}

PcmClip RenderSound(const SoundRecipe& recipe, int sampleRate) {
  if (sampleRate <= 0) {
    Log::Error("synth: cannot render at a sample rate of " + std::to_string(sampleRate));
    return {};
  }
  double dry = 0.0;
  for (const Tone& tone : recipe.tones) dry = std::max(dry, ToneEnd(tone));
  // ApplyEcho cannot lengthen the buffer, so room for its tail is reserved here.
  const double seconds = std::min(kMaxClipSeconds, dry + EchoTail(recipe.echo));
  std::vector<float> mix(static_cast<std::size_t>(std::ceil(seconds * sampleRate)), 0.0f);
  for (std::size_t i = 0; i < recipe.tones.size(); ++i) {
    AddTone(recipe.tones[i], sampleRate, SeedFor(recipe.seed, i), mix);
  }
  Saturate(mix, recipe.drive);
  ApplyEcho(mix, recipe.echo, sampleRate, false);
  // Trimming drops the silent end; a recipe without tones gives a clip with no samples.
  return ToPcm(mix, sampleRate, recipe.peak, true);
}

}  // namespace eng
