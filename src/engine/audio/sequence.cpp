/*
 * Turns a step grid into a PCM clip: each note becomes a transposed, timed copy of its track's
 * instrument, and the copies are summed into one float buffer sized beforehand from the latest
 * tone end. A loop then folds the overhang back onto its start, while a one-shot keeps it.
 */
#include "engine/audio/sequence.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"

namespace eng {
namespace {

constexpr double kMaxClipSeconds = 60.0;

Tone NoteTone(const Track& track, const Note& note, const NoteSequence& sequence) {
  const double step = StepSeconds(sequence);
  Tone tone = track.instrument;
  // Both ends of the glide scale by one ratio, which preserves its interval; a frequencyEnd of 0
  // stays 0, meaning no glide.
  if (note.key != kOwnPitch && tone.frequency > 0.0f) {
    const float ratio = KeyFrequency(static_cast<float>(note.key)) / tone.frequency;
    tone.frequency *= ratio;
    tone.frequencyEnd *= ratio;
  }
  const float swing = std::clamp(sequence.swing, 0.0f, 0.5f);
  // At 120 bpm, 4 steps per beat and swing 0.5, step 3 starts at 3.5 * 0.125 = 0.4375 s.
  const double late = (note.step % 2 != 0) ? swing : 0.0;
  tone.start = static_cast<float>((std::max(0, note.step) + late) * step);
  tone.gate = static_cast<float>(std::max(1, note.length) * step * std::clamp(track.legato, 0.0f, 1.0f));
  tone.gain *= note.velocity * track.gain;
  return tone;
}

}  // namespace

double StepSeconds(const NoteSequence& sequence) {
  const double tempo = std::isfinite(sequence.tempo) ? std::clamp(sequence.tempo, 20.0f, 400.0f) : 120.0;
  return 60.0 / tempo / std::clamp(sequence.stepsPerBeat, 1, 16);
}

PcmClip RenderSequence(const NoteSequence& sequence, int sampleRate) {
  if (sampleRate <= 0) {
    Log::Error("synth: cannot render at a sample rate of " + std::to_string(sampleRate));
    return {};
  }
  const double body = std::min(kMaxClipSeconds, std::max(1, sequence.length) * StepSeconds(sequence));
  const auto period = static_cast<std::size_t>(std::lround(body * sampleRate));

  std::vector<Tone> tones;
  double end = body;
  for (const Track& track : sequence.tracks) {
    for (const Note& note : track.notes) {
      tones.push_back(NoteTone(track, note, sequence));
      end = std::max(end, ToneEnd(tones.back()));
    }
  }
  if (!sequence.loop) end += EchoTail(sequence.echo);
  end = std::min(end, body + kMaxClipSeconds);

  std::vector<float> mix(static_cast<std::size_t>(std::ceil(end * sampleRate)), 0.0f);
  for (std::size_t i = 0; i < tones.size(); ++i)
    AddTone(tones[i], sampleRate, SeedFor(sequence.seed, i), mix);

  if (sequence.loop && period > 0) {
    // The modulo lets a tail longer than the loop wrap more than once.
    for (std::size_t i = period; i < mix.size(); ++i) mix[i % period] += mix[i];
    mix.resize(period);
  }
  Saturate(mix, sequence.drive);
  // Must follow the fold, because a looped echo takes the buffer size as its period.
  ApplyEcho(mix, sequence.echo, sampleRate, sequence.loop);
  // Loops stay untrimmed, since dropping trailing silence would shorten the period.
  return ToPcm(mix, sampleRate, sequence.peak, !sequence.loop);
}

}  // namespace eng
