/*
 * Turns figure data into textured quads, or draws a still picture while there is no data.
 * SetFigure builds a pose and an animation state over the shared data, Update advances the state
 * and lets it write the pose, and Draw refreshes an outdated pose before batching its quads by
 * texture. The state's revision, noted at each posing, tells whether the pose still shows what was
 * asked for.
 */
#include "engine/rig/rig_player.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/texture_library.hpp"
#include "engine/rig/rig_library.hpp"

namespace eng {

bool RigPlayer::SetFigure(std::string_view name) {
  std::shared_ptr<const RigData> data = Engine::Current().Service<RigLibrary>().Load(name);
  const bool found = data != nullptr;
  SetFigure(std::move(data));
  return found;
}

void RigPlayer::SetFigure(std::shared_ptr<const RigData> data) {
  m_data = std::move(data);
  m_state.reset();
  m_pose.reset();
  m_posed = false;
  if (!m_data) return;
  m_pose = std::make_unique<RigPose>(*m_data);
  m_state = std::make_unique<RigAnimState>(*m_data, m_data->name);
  // Gives the bones their set-up transforms at once, so BoneLocalPosition has an answer before the
  // first Update.
  m_pose->UpdateWorld();
}

void RigPlayer::SetStill(std::string picture, Vec2 size, Vec2 offset) {
  m_still = std::move(picture);
  m_stillSize = size;
  m_stillOffset = offset;
}

bool RigPlayer::Update(float deltaTime, bool pose) {
  if (!m_state) return false;
  if (m_resting) deltaTime = 0.0f;
  // Taken before the state advances: if Animating turns false during this step, the closing values
  // still have to reach the pose.
  const bool moving = m_state->Animating() || !m_posed || m_state->Revision() != m_posedRevision;
  m_state->Update(deltaTime);
  if (!pose) return false;
  if (!moving && !m_state->Animating()) return false;
  m_state->Apply(*m_pose);
  m_pose->UpdateWorld();
  m_posed = true;
  m_posedRevision = m_state->Revision();
  return true;
}

void RigPlayer::Refresh() {
  // A step of zero seconds writes the pose without moving the animations on.
  if (m_state && (!m_posed || m_state->Revision() != m_posedRevision)) Update(0.0f);
}

const std::vector<RigQuad>& RigPlayer::BuildDrawList() {
  // The vector is reused and its quads point at picture names inside m_data, so the result holds
  // only until the next call or change of figure.
  m_quads.clear();
  if (!m_data) return m_quads;
  const std::vector<RigSlotPose>& slots = m_pose->Slots();
  for (const int index : m_pose->DrawOrder()) {
    const RigSlotPose& slot = slots[static_cast<std::size_t>(index)];
    const RigSlotData& data = m_data->slots[static_cast<std::size_t>(index)];
    if (slot.attachment < 0 || slot.color.a <= 0.0f) continue;
    const RigAttachmentData& a = data.attachments[static_cast<std::size_t>(slot.attachment)];
    const Affine m = m_pose->BoneWorld(data.bone) * Affine::TRS(a.position, a.rotation, {1.0f, 1.0f});
    // Corners lie half a size from the attachment's centre with y pointing up: a size of 40 by 20
    // puts the top left at (-20, 10). A negative width swaps left and right, which mirrors the
    // picture.
    const Vec2 h = a.size * 0.5f;
    m_quads.push_back(
        {&a.picture,
         {m.Apply({-h.x, h.y}), m.Apply({h.x, h.y}), m.Apply({h.x, -h.y}), m.Apply({-h.x, -h.y})},
         slot.color});
  }
  return m_quads;
}

void RigPlayer::Draw(DrawContext& context, const Affine& toPixels, Color tint) {
  Mesh& mesh = context.mesh;
  mesh.Clear();
  if (!m_data) {
    if (m_still.empty() || tint.a <= 0.0f) return;
    const Texture* texture = context.textures.Get(m_still, context.renderer);
    if (!texture) return;
    const Vec2 h = m_stillSize * 0.5f;
    mesh.AddQuad(toPixels, m_stillOffset - h, m_stillOffset + h, {0, 0}, {1, 1}, tint, texture);
    mesh.Draw(context.renderer, texture);
    if (context.log) {
      DrawnItem item{DrawnItem::Kind::Sprite, m_still, {}, {}, tint, 0};
      DrawLog::Box(toPixels, m_stillOffset - h, m_stillOffset + h, item);
      context.log->Add(std::move(item));
    }
    return;
  }
  Refresh();
  // Neighbouring quads with the same texture share one draw; a change of texture sends what has
  // gathered first, which keeps the back-to-front order. Textures A, A, B, A give three filled
  // meshes.
  const Texture* batch = nullptr;
  for (const RigQuad& quad : BuildDrawList()) {
    const Texture* texture = context.textures.Get(*quad.picture, context.renderer);
    if (!texture) {
      if (std::find(m_reportedMissing.begin(), m_reportedMissing.end(), *quad.picture) ==
          m_reportedMissing.end()) {
        Log::Warning("rig " + m_data->name + ": no picture " + *quad.picture);
        m_reportedMissing.push_back(*quad.picture);
      }
      continue;
    }
    if (texture != batch) {
      mesh.Draw(context.renderer, batch);
      mesh.Clear();
      batch = texture;
    }
    const Color color = quad.color * tint;
    const int tl = mesh.AddVertex(toPixels.Apply(quad.corners[0]), color, {0, 0});
    const int tr = mesh.AddVertex(toPixels.Apply(quad.corners[1]), color, {1, 0});
    const int br = mesh.AddVertex(toPixels.Apply(quad.corners[2]), color, {1, 1});
    const int bl = mesh.AddVertex(toPixels.Apply(quad.corners[3]), color, {0, 1});
    mesh.AddQuadIndices(tl, tr, br, bl, texture);
    if (context.log) {
      // The box starts inside out, so the first corner sets both its ends.
      DrawnItem item{DrawnItem::Kind::Sprite, *quad.picture, {1e30f, 1e30f}, {-1e30f, -1e30f}, color, 0};
      for (const int v : {tl, tr, br, bl}) {
        const Vertex& p = mesh.Vertices()[static_cast<std::size_t>(v)];
        item.min = {std::min(item.min.x, p.x), std::min(item.min.y, p.y)};
        item.max = {std::max(item.max.x, p.x), std::max(item.max.y, p.y)};
      }
      context.log->Add(std::move(item));
    }
  }
  mesh.Draw(context.renderer, batch);
}

std::optional<Vec2> RigPlayer::BoneLocalPosition(std::string_view bone) const {
  if (!m_data) return std::nullopt;
  const int index = m_data->FindBone(bone);
  if (index < 0) return std::nullopt;
  // The bone's own origin, carried into figure space.
  return m_pose->BoneWorld(index).Apply({});
}

}  // namespace eng
