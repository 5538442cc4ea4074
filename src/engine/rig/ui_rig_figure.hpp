#pragma once
// A skeletal figure on an interface canvas: drawn in tree order with the canvas, faded with its fade
// groups and tinted by its colour, in reference units around its node. Its rectangle takes presses
// like any interface image.
#include "engine/rig/rig_player.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

class UiRigFigure : public Graphic {
 public:
  RigPlayer& Player() { return m_player; }
  const RigPlayer& Player() const { return m_player; }

  void Draw(DrawContext& context) override;

 protected:
  void Update(float deltaTime) override;

 private:
  RigPlayer m_player;
};

}  // namespace eng
