#pragma once
// The run's sound output: one controller for the whole run, holding the sound-effect and music
// switches the settings panel flips and the data controller applies at start-up. The switches
// are kept in the preference store under "SoundOn" and "MusicOn".
// The effect channels, the music channel and the confirmation clips join this class when the
// clip catalogues arrive; until then a switch only records and stores its state.

class SoundController {
 public:
  // Reads the stored switches (1 on, any other value off; on when absent).
  SoundController();

  // The run's controller, created on first use.
  static SoundController& Instance();

  bool IsSoundOn() const { return m_isSoundOn; }
  bool IsMusicOn() const { return m_isMusicOn; }

  // Sets the switch, stores 1 or 0 and saves the store. `withSound` asks for the confirmation
  // clip, which plays once the interface clips exist.
  void ToggleSound(bool isOn, bool withSound);
  void ToggleMusic(bool isOn, bool withSound);

 private:
  bool m_isSoundOn = true;
  bool m_isMusicOn = true;
};
