#pragma once
// A skeletal figure in the world: drawn in the sorting order of the world's renderables, in its
// node's units, animated every step with the scaled step time. Its player says what it shows.
#include "engine/render/renderable.hpp"
#include "engine/rig/rig_player.hpp"

namespace eng {

class RigFigure : public Renderable {
 public:
  RigPlayer& Player() { return m_player; }
  const RigPlayer& Player() const { return m_player; }
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  // The bone's position in world space; nothing for an unknown bone or without figure data.
  std::optional<Vec2> BonePosition(std::string_view bone) const;

  void Draw(DrawContext& context) override;

 protected:
  void Update(float deltaTime) override;

 private:
  RigPlayer m_player;
  Color m_color = Color::White();
};

}  // namespace eng
