/*
 * Holds the values a figure shows at one moment and computes them from its data. SetToSetup writes
 * the data's own values, Apply lays an animation over them, BlendTowards mixes in another pose,
 * and UpdateWorld derives the figure-space transforms, which stay outdated until it runs. Apply
 * touches only what the animation keys and marks keyed attachments and draw order; BlendTowards
 * reads those marks from its target to settle what cannot be mixed.
 */
#include "engine/rig/rig_pose.hpp"

#include <algorithm>

namespace eng {

namespace {

// The last key at or before `time` (0 when time is before the first key).
template <class Key>
std::size_t KeyAt(const std::vector<Key>& keys, float time) {
  // Finds the first key later than `time` and steps back one. With keys at 0, 1 and 2 and a time
  // of 1 that is index 2, so the result is 1; of several keys at the same time the last one wins.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
  return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
}

// The timeline's values at `time` into `out` (`count` of them).
void Sample(const std::vector<RigKey>& keys, float time, int count, float* out) {
  // Needs at least one key, which the reader makes sure of for every timeline it accepts.
  const std::size_t i = KeyAt(keys, time);
  const RigKey& key = keys[i];
  // Outside the keyed range the nearest key's values hold; nothing is extrapolated.
  if (i + 1 >= keys.size() || time <= key.time) {
    std::copy(key.value, key.value + count, out);
    return;
  }
  const RigKey& next = keys[i + 1];
  const float span = next.time - key.time;
  // The curve of the earlier key shapes the whole span. Keys of 10 at 1 s and 30 at 3 s, asked at
  // 1.5 s with a linear curve, give k = 0.25 and a value of 15.
  const float k = key.curve.Ease(span > 0.0f ? (time - key.time) / span : 1.0f);
  for (int c = 0; c < count; ++c) out[c] = key.value[c] + (next.value[c] - key.value[c]) * k;
}

}  // namespace

RigPose::RigPose(const RigData& data)
    : m_data(&data),
      m_bones(data.bones.size()),
      m_slots(data.slots.size()),
      m_drawOrder(data.slots.size()),
      m_world(data.bones.size()),
      m_slotKeyed(data.slots.size(), 0) {
  SetToSetup();
}

void RigPose::SetToSetup() {
  for (std::size_t i = 0; i < m_bones.size(); ++i) {
    const RigBoneData& bone = m_data->bones[i];
    m_bones[i] = {bone.position, bone.rotation, bone.scale};
  }
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const RigSlotData& slot = m_data->slots[i];
    m_slots[i] = {slot.color, slot.attachment};
    m_drawOrder[i] = static_cast<int>(i);
  }
  ClearKeyed();
}

void RigPose::CopyFrom(const RigPose& other) {
  // Nothing is resized, so both poses must have equal counts of bones and slots. m_world is not
  // copied: UpdateWorld has to follow before BoneWorld fits the new values.
  std::copy(other.m_bones.begin(), other.m_bones.end(), m_bones.begin());
  std::copy(other.m_slots.begin(), other.m_slots.end(), m_slots.begin());
  std::copy(other.m_drawOrder.begin(), other.m_drawOrder.end(), m_drawOrder.begin());
  std::copy(other.m_slotKeyed.begin(), other.m_slotKeyed.end(), m_slotKeyed.begin());
  m_drawOrderKeyed = other.m_drawOrderKeyed;
}

void RigPose::ClearKeyed() {
  std::fill(m_slotKeyed.begin(), m_slotKeyed.end(), 0);
  m_drawOrderKeyed = false;
}

void RigPose::Apply(const RigAnimation& animation, float time) {
  float v[4];
  for (const RigCurveTimeline& timeline : animation.curves) {
    const auto target = static_cast<std::size_t>(timeline.target);
    switch (timeline.property) {
      case RigProperty::Rotate:
        Sample(timeline.keys, time, 1, v);
        // Keys are relative to the set-up value, not to what the pose held before: a set-up
        // rotation of 30 with a key of 15 gives 45 however often it is applied. Scale keys
        // multiply the set-up scale, and colour keys replace the colour outright.
        m_bones[target].rotation = m_data->bones[target].rotation + v[0];
        break;
      case RigProperty::Translate:
        Sample(timeline.keys, time, 2, v);
        m_bones[target].position = m_data->bones[target].position + Vec2{v[0], v[1]};
        break;
      case RigProperty::Scale: {
        Sample(timeline.keys, time, 2, v);
        const Vec2 setup = m_data->bones[target].scale;
        m_bones[target].scale = {setup.x * v[0], setup.y * v[1]};
        break;
      }
      case RigProperty::Color:
        Sample(timeline.keys, time, 4, v);
        m_slots[target].color = {v[0], v[1], v[2], v[3]};
        break;
    }
  }
  // Switches take effect at their key: before the first one the slot shows what it showed.
  for (const RigAttachmentTimeline& timeline : animation.attachments) {
    if (time < timeline.keys.front().time) continue;
    const auto slot = static_cast<std::size_t>(timeline.slot);
    m_slots[slot].attachment = timeline.keys[KeyAt(timeline.keys, time)].attachment;
    // Marks gather over several Apply calls until ClearKeyed or SetToSetup wipes them or CopyFrom
    // overwrites them.
    m_slotKeyed[slot] = 1;
  }
  if (!animation.drawOrder.empty() && time >= animation.drawOrder.front().time) {
    const std::vector<int>& order = animation.drawOrder[KeyAt(animation.drawOrder, time)].order;
    std::copy(order.begin(), order.end(), m_drawOrder.begin());
    m_drawOrderKeyed = true;
  }
}

void RigPose::BlendTowards(const RigPose& to, float alpha) {
  // A full blend is a plain copy, which also takes over the target's marks; a partial blend leaves
  // this pose's own marks as they are.
  if (alpha >= 1.0f) {
    CopyFrom(to);
    return;
  }
  for (std::size_t i = 0; i < m_bones.size(); ++i) {
    RigBonePose& bone = m_bones[i];
    const RigBonePose& target = to.m_bones[i];
    bone.position = Vec2::Lerp(bone.position, target.position, alpha);
    bone.rotation += DeltaAngle(bone.rotation, target.rotation) * alpha;
    bone.scale = Vec2::Lerp(bone.scale, target.scale, alpha);
  }
  const bool halfWay = alpha >= 0.5f;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    m_slots[i].color = Color::Lerp(m_slots[i].color, to.m_slots[i].color, alpha);
    if (to.m_slotKeyed[i] || halfWay) m_slots[i].attachment = to.m_slots[i].attachment;
  }
  if (to.m_drawOrderKeyed || halfWay)
    std::copy(to.m_drawOrder.begin(), to.m_drawOrder.end(), m_drawOrder.begin());
}

void RigPose::UpdateWorld() {
  // One pass is enough because a parent stands before its children in the list, so its transform
  // is already up to date. The reader enforces that order; figures made by code must keep it too.
  for (std::size_t i = 0; i < m_bones.size(); ++i) {
    const RigBonePose& bone = m_bones[i];
    const Affine local = Affine::TRS(bone.position, bone.rotation, bone.scale);
    const int parent = m_data->bones[i].parent;
    m_world[i] = parent < 0 ? local : m_world[static_cast<std::size_t>(parent)] * local;
  }
}

}  // namespace eng
