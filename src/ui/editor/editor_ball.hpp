#pragma once
// One entry of an editor's palette: a bubble kind and colour with its picture. A click selects it.
#include <string>

#include "board/bubble_types.hpp"
#include "engine/core/component.hpp"

namespace eng {
class UiImage;
class Label;
}  // namespace eng

class EditorBall : public eng::Component {
 public:
  eng::UiImage* Avatar = nullptr;
  eng::UiImage* selected = nullptr;  // the selection mark
  eng::UiImage* ice = nullptr;
  eng::Label* txtName = nullptr;
  BubbleType ID = BubbleType::Color;
  BubbleColor Color = BubbleColor::Red;
  // The picture a painted cell shows.
  std::string picture;
  bool hasIce = false;

  void SetSelected(bool on);
};
