/*
 * Switches a palette entry's selection mark, where it has one.
 */
#include "ui/editor/editor_ball.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/ui_image.hpp"

void EditorBall::SetSelected(bool on) {
  if (selected) selected->GetNode().SetActive(on);
}
