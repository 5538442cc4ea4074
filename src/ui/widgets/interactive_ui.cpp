/*
 * Sorts pointer events into a tap, a release or a drag passed on to a scroll view. A press resets
 * the state, each move measures its distance from the press point, and the later release and click
 * act on what the moves left behind. The blocking check guards every handler.
 */
#include "ui/widgets/interactive_ui.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/ui/scroll_view.hpp"
#include "player/global.hpp"

InteractiveUI::InteractiveUI()
    : PointerHandler(eng::kPointerDown | eng::kPointerUp | eng::kPointerClick | eng::kBeginDrag | eng::kDrag |
                     eng::kEndDrag) {}

bool InteractiveUI::Blocked() const {
  return Global::BlockingLayer > 0 && GetNode().Layer() != Global::BlockingLayer;
}

void InteractiveUI::OnPointerDown(const eng::PointerEvent&) {
  if (Blocked()) return;
  isDragged = false;
  currentDragFinished = false;
  m_upSent = false;
  if (onFingerDown) onFingerDown();
}

void InteractiveUI::OnPointerUp(const eng::PointerEvent&) {
  // A drag that let go of the item already said so.
  if (Blocked() || m_upSent) return;
  m_upSent = true;
  if (onFingerUp) onFingerUp();
}

void InteractiveUI::OnPointerClick(const eng::PointerEvent&) {
  if (Blocked() || IsTapped || isDragged) return;
  if (onPress) onPress();
  if (isOneTimeInteractable) IsTapped = true;
}

void InteractiveUI::OnBeginDrag(const eng::PointerEvent& event) {
  if (Blocked()) return;
  if (draggableRoot) draggableRoot->OnBeginDrag(event);
  if (rootOnBeginDrag) rootOnBeginDrag(event);
}

void InteractiveUI::OnDrag(const eng::PointerEvent& event) {
  if (Blocked()) return;
  dragX = std::abs(event.position.x - event.pressPosition.x);
  dragY = std::abs(event.position.y - event.pressPosition.y);
  // Judged afresh on each move, so a finger that comes back within the thresholds can still tap. A
  // sideways move of 20 is neither a tap nor a scroll: past 13, but not past 30.
  isDragged = dragX >= maxClickThresholdX || dragY >= maxClickThresholdY;
  if (!currentDragFinished && (dragX > maxDragThresholdX || dragY > maxDragThresholdY)) {
    // Far enough: the item lets go, and the view takes the drag from here on.
    currentDragFinished = true;
    // Sends the release early and sets m_upSent, so lifting the finger later does not report it
    // twice.
    OnPointerUp(event);
  }
  if (currentDragFinished && draggableRoot) draggableRoot->OnDrag(event);
}

void InteractiveUI::OnEndDrag(const eng::PointerEvent& event) {
  if (Blocked()) return;
  if (draggableRoot) draggableRoot->OnEndDrag(event);
  if (rootOnEndDrag) rootOnEndDrag(event);
}
