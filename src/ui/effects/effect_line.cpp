#include "ui/effects/effect_line.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/render/line_renderer.hpp"

void EffectLine::Start() {
  if (!meshRender) meshRender = GetNode().GetComponent<eng::LineRenderer>();
}

void EffectLine::Update(float deltaTime) {
  if (!meshRender) return;
  // Within one repeat: the same look, and the line's pieces keep their precision.
  meshRender->SetTextureOffset(std::fmod(meshRender->TextureOffset() - deltaTime * kRepeatsPerSecond, 1.0f));
}
