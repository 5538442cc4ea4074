#pragma once
// A decorative strip of ball pictures sliding to the right across a screen, on its own and
// independent of the cannon: an item that leaves on the right comes back on the left wearing the
// spare picture, and its old picture becomes the spare. Each item's image is the one at its index;
// the image after the last item is the spare.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"

namespace eng {
class Node;
class UiImage;
}  // namespace eng

class BallMoveAnimation : public eng::Component {
 public:
  std::vector<eng::Node*> lsObj;     // the moving items
  std::vector<eng::UiImage*> lsImg;  // their images, and the spare one after them
  eng::UiImage* chooseImg = nullptr;
  float speed = 50.0f;  // units per second
  float posStart = -317.0f;
  float posEnd = 883.0f;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  eng::Routine Slide();
};
