#pragma once
// The defeat screen: the level, its three stars left grey, "Out of shots!" and two answers, retry
// (yes) and the map (no). The failure jingle and a voice play as it opens; the scene says what the
// answers do.
#include <string>

#include "engine/core/random.hpp"
#include "ui/popups/simple_popup.hpp"

class DefeatPopup : public SimplePopup {
 public:
  eng::Label* txtLevel = nullptr;

  // Builds the screen's look under `parent` (hidden and inactive; activate it to wire it).
  static DefeatPopup* Build(eng::Node& parent);

  void ShowUp(const std::string& text = {}, bool isYesNo = true, bool isStatus = false,
              bool isError = false) override;

 private:
  // Voices draw from a stream of their own: the screen never changes the game's random sequence.
  eng::Random m_voices{0x44454645ull};
};
