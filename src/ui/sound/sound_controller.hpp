#pragma once
// The run's sound output: one controller for the whole run, through which every screen plays its
// clips. It holds the sound-effect and music switches the settings panel flips and start-up
// applies; they are kept in the preference store under "SoundOn" and "MusicOn". A switch that is
// off silences its channels rather than skipping the requests, so playing stays harmless and
// the request log still shows every sound the game asked for.
//
// Clips go to the current engine's audio service (none current: the call does nothing), whose
// channel volumes follow the switches before every request, so a new engine obeys them too.
#include <string_view>

#include "ui/sound/clip_list.hpp"

namespace eng {
class AudioService;
class Random;
}  // namespace eng

class SoundController {
 public:
  // The listener volume under both switches. Layered effects add up: the loudest moment of a
  // played level (two pops with the power bar's fill and full sounds, all in one step) peaks
  // 3.4 dB over full scale at 1; this keeps it under.
  static constexpr float kMixLevel = 0.6f;

  // Reads the stored switches (1 on, any other value off; on when absent).
  SoundController();

  // The run's controller, created on first use.
  static SoundController& Instance();

  bool IsSoundOn() const { return m_isSoundOn; }
  bool IsMusicOn() const { return m_isMusicOn; }

  // Plays `clip` once on the first effect channel with nothing sounding, the second when the
  // first is busy, else on the third, layered over what plays there.
  void PlaySingle(std::string_view clip);
  // One clip of the list, drawn from `random` (the caller's cosmetic stream).
  void PlayRandom(const ClipList& list, eng::Random& random);
  // Makes `clip` the music and starts it from the beginning, looping.
  void PlayMusic(std::string_view clip);

  // Takes the stored switches again and stores them back as 1 or 0, so that every later run reads
  // the same values; start-up calls it once the player's data is loaded.
  void ApplyStoredSwitches();

  // Sets the switch, stores 1 or 0 and saves the store, and sets the channels' volumes to 1 or 0.
  // `withSound` plays the switch's confirmation clip (at the new volume).
  void ToggleSound(bool isOn, bool withSound);
  void ToggleMusic(bool isOn, bool withSound);

 private:
  // Sets the current engine's channel volumes from the switches and returns its audio service;
  // null without an engine.
  eng::AudioService* ApplySwitches() const;

  bool m_isSoundOn = true;
  bool m_isMusicOn = true;
};
