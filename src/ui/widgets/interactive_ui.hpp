#pragma once
// A control that tells a tap from a drag, for items inside a scroll view: a press that moves less
// than the click thresholds is a tap (onPress); one that moves past the drag thresholds lets go
// of the item (onFingerUp, once) and scrolls the view instead. Distances are in screen points of
// the reference screen. While Global::BlockingLayer is above 0 only a control on that layer
// reacts.
#include <functional>

#include "engine/ui/pointer_handler.hpp"

namespace eng {
class ScrollView;
}

class InteractiveUI : public eng::PointerHandler {
 public:
  using DragAction = std::function<void(const eng::PointerEvent&)>;
  InteractiveUI();

  bool isOneTimeInteractable = false;
  std::function<void()> onPress, onFingerDown, onFingerUp;
  bool IsTapped = false;
  float maxClickThresholdX = 13.0f;
  float maxClickThresholdY = 13.0f;
  float maxDragThresholdX = 30.0f;
  float maxDragThresholdY = 50.0f;
  bool isDragged = false;
  bool currentDragFinished = false;
  float dragX = 0.0f;
  float dragY = 0.0f;
  eng::ScrollView* draggableRoot = nullptr;
  DragAction rootOnBeginDrag, rootOnEndDrag;

  void OnPointerDown(const eng::PointerEvent& event) override;
  void OnPointerUp(const eng::PointerEvent& event) override;
  void OnPointerClick(const eng::PointerEvent& event) override;
  void OnBeginDrag(const eng::PointerEvent& event) override;
  void OnDrag(const eng::PointerEvent& event) override;
  void OnEndDrag(const eng::PointerEvent& event) override;

 private:
  bool Blocked() const;
  bool m_upSent = false;
};
