#pragma once
// Shows the level's tutorial (game/tutorials.hpp) once the board is in view, page after page, the
// first time the player reaches that level: a level whose tutorial was seen is marked in the
// preference store. While a page is open the popup's cover keeps touches off the board.
#include "engine/core/component.hpp"

namespace eng {
class Node;
}
class TutorialPopup;

class TutorialField : public eng::Component {
 public:
  TutorialPopup* popup = nullptr;

  // The page on screen (0-based), or -1 when none is.
  int PageShown() const { return m_page; }
  bool Finished() const { return m_finished; }

 protected:
  void Update(float deltaTime) override;

 private:
  void ShowPage(int page);
  void Finish();

  int m_level = 0;
  int m_page = -1;
  bool m_started = false;
  bool m_finished = false;
};

// The tutorial popup and its field under the game's canvas root.
TutorialField* AddTutorialField(eng::Node& canvasRoot);
