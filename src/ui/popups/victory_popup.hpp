#pragma once
// The victory screen: the level, the stars earned popping in one after another (each with its
// burst and its sound), the score counting up from 0, the best-score badge when the score beats
// the level's best, and the ways on: the next level, a replay and the map. The jingle and a voice
// play as it opens. The scene says what the buttons do.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "ui/popups/simple_popup.hpp"

namespace eng {
class Button;
class Label;
class Node;
}  // namespace eng
class UIRate;

class VictoryPopup : public SimplePopup {
 public:
  // The count-up starts when the panel has come to rest.
  static constexpr float kCountSeconds = 0.6f;

  eng::Node* bestScoreMark = nullptr;
  UIRate* rate = nullptr;
  eng::Label* txtScore = nullptr;
  eng::Label* txtLevel = nullptr;
  eng::Button* imgButton = nullptr;  // the next level
  std::function<void()> onNext;
  std::function<void()> onReplay;
  std::function<void()> onQuit;

  // Builds the screen's look under `parent` (hidden and inactive; activate it to wire it).
  static VictoryPopup* Build(eng::Node& parent);

  // Fills the screen for a won level and opens it. `sounds` go one per star, in order.
  void SetUp(int rating, int score, bool isHighestScore, std::vector<std::string> sounds);
  void OnNext();
  void OnReplay();
  // Back to the map, with the back sound.
  void OnQuit();
  // What the score text shows now.
  int ShownScore() const { return m_shown; }

 protected:
  void Awake() override;

 private:
  void ShowScore(int value);
  void CountUp();
  int m_score = 0;
  int m_shown = 0;
  bool m_best = false;
  // Voices draw from a stream of their own: the screen never changes the game's random sequence.
  eng::Random m_voices{0x56494354ull};
};
