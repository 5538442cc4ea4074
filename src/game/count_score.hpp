#pragma once
// The score bags under the board, as the player sees them: three baskets along the bottom of the
// screen, each with its points written on it. The rules decide which bag a falling bubble lands
// in (rules/score_bags.hpp) and say so with a bag score; the bag then shows the catch: a puff of
// stars out of its mouth, a little jump, and the knock of wood. The bags sit on the HUD's canvas
// under its bottom bar, so a falling bubble drops behind the basket's front.
#include <vector>

#include "engine/core/component.hpp"
#include "rules/event_stream.hpp"

namespace eng {
class Node;
class ParticleBurst;
}  // namespace eng

class CountScore : public eng::Component {
 public:
  int score = 50;
  eng::ParticleBurst* ps = nullptr;
  int caught = 0;  // bubbles caught this level

  // A bubble landed in this bag now.
  void Catch();

 protected:
  void Start() override;
};

// Hears the bag scores on the game's event stream and hands each to its bag.
class ScoreBagRow : public eng::Component {
 public:
  // The row's bags, in the order of ScoreBags::kBags.
  std::vector<CountScore*> bags;

 protected:
  void Awake() override;

 private:
  EventStream::Subscription m_events;
};

// Builds the row of bags along the bottom of the HUD's canvas `root`.
ScoreBagRow* BuildScoreBags(eng::Node& root);
