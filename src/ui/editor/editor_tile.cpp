/*
 * Keeps a cell's record and its pictures in step: Show and Clear change both together, and Paint
 * picks between them. The row and column are left alone, so a cleared cell still knows its place.
 */
#include "ui/editor/editor_tile.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/editor/editor_ball.hpp"

void EditorTile::Paint(const EditorBall& ball) {
  if (Data.ID == static_cast<int>(ball.ID) && Data.Color == static_cast<int>(ball.Color)) {
    Clear();
  } else {
    Show(ball);
  }
}

void EditorTile::Show(const EditorBall& ball) {
  Data.ID = static_cast<int>(ball.ID);
  Data.Color = static_cast<int>(ball.Color);
  avatar->SetTexture(ball.picture);
  avatar->GetNode().SetActive(true);
  ice->GetNode().SetActive(ball.hasIce);
}

void EditorTile::Clear() {
  Data.ID = -1;
  Data.Color = 0;
  avatar->GetNode().SetActive(false);
  ice->GetNode().SetActive(false);
}
