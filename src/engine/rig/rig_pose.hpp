#pragma once
// One figure's current values: every bone's local transform, every slot's colour and attachment, and
// the draw order, plus the bones' transforms in figure space once UpdateWorld has run. Animations
// write into a pose; the animation state blends poses.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/rig/rig_data.hpp"

namespace eng {

struct RigBonePose {
  Vec2 position;
  float rotation = 0.0f;
  Vec2 scale{1.0f, 1.0f};
};

struct RigSlotPose {
  Color color = Color::White();
  int attachment = -1;
};

class RigPose {
 public:
  explicit RigPose(const RigData& data);

  const RigData& Data() const { return *m_data; }
  void SetToSetup();
  // Copies another pose of the same figure without allocating.
  void CopyFrom(const RigPose& other);

  // Writes `animation` at `time` (seconds from its start, already wrapped or clamped) over the
  // pose; the bones, slots and draw order it keys are marked in Keyed().
  void Apply(const RigAnimation& animation, float time);
  // Moves every value `alpha` of the way from this pose towards `to`. Attachments and draw order do
  // not blend: they follow `to` where it keys them and from half way on.
  void BlendTowards(const RigPose& to, float alpha);
  void ClearKeyed();

  // Figure-space transforms of the bones from their local values (parents first).
  void UpdateWorld();
  const Affine& BoneWorld(int bone) const { return m_world[static_cast<std::size_t>(bone)]; }

  std::vector<RigBonePose>& Bones() { return m_bones; }
  const std::vector<RigBonePose>& Bones() const { return m_bones; }
  std::vector<RigSlotPose>& Slots() { return m_slots; }
  const std::vector<RigSlotPose>& Slots() const { return m_slots; }
  // Slot indices, back to front.
  const std::vector<int>& DrawOrder() const { return m_drawOrder; }

 private:
  const RigData* m_data;
  std::vector<RigBonePose> m_bones;
  std::vector<RigSlotPose> m_slots;
  std::vector<int> m_drawOrder;
  std::vector<Affine> m_world;
  std::vector<std::uint8_t> m_slotKeyed;  // the attachment was keyed by the last Apply
  bool m_drawOrderKeyed = false;
};

}  // namespace eng
