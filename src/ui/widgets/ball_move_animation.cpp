/*
 * Moves a row of items to the right in one endless routine, sending each that passes the end back
 * to the start. Pictures are traded by texture name, so the image objects stay with their items.
 */
#include "ui/widgets/ball_move_animation.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/ui/ui_image.hpp"

void BallMoveAnimation::Awake() {
  // With 12 items the spare is lsImg[12]; without an image beyond the items there is none, and
  // they keep their pictures.
  if (!chooseImg && lsImg.size() > lsObj.size()) chooseImg = lsImg[lsObj.size()];
}

void BallMoveAnimation::OnEnable() { eng::StartRoutine(*this, Slide()); }

eng::Routine BallMoveAnimation::Slide() {
  const float step = eng::Clock::kStep;
  while (true) {
    for (std::size_t i = 0; i < lsObj.size(); ++i) {
      eng::Node* item = lsObj[i];
      if (!item) continue;
      eng::Vec2 at = item->LocalPosition();
      at.x += speed * step;
      if (at.x > posEnd) {
        // Back to the left in the spare picture; its own picture is the spare now.
        if (chooseImg && i < lsImg.size() && lsImg[i]) {
          const std::string worn = lsImg[i]->TextureName();
          lsImg[i]->SetTexture(chooseImg->TextureName());
          chooseImg->SetTexture(worn);
        }
        at.x = posStart;
      }
      item->SetLocalPosition(at);
    }
    co_await eng::Wait(step);
  }
}
