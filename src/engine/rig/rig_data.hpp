#pragma once
// A skeletal figure as data, shared read-only by every figure that shows it: bones (parent first),
// slots that hold one of their attachments (pictures of the texture library placed on a bone), and
// animations as keyed timelines. Animated bone values are offsets from the set-up pose: a rotation
// key adds degrees, a translation key adds units, a scale key multiplies. See docs/rig_format.md.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

// How a key's value moves towards the next key's.
struct RigCurve {
  enum class Kind : std::uint8_t { Linear, Stepped, Bezier };
  static constexpr int kSamples = 15;  // bezier points stored between the ends

  Kind kind = Kind::Linear;
  // Bezier: (x, y) points of the curve from (0, 0) to (1, 1) at even steps of its parameter.
  float x[kSamples] = {};
  float y[kSamples] = {};

  // A cubic bezier through (0, 0), (cx1, cy1), (cx2, cy2), (1, 1); cx1 and cx2 are clamped to 0..1.
  static RigCurve Bezier(float cx1, float cy1, float cx2, float cy2);
  // Eased progress at `t` (0..1) of the way from one key to the next.
  float Ease(float t) const;
};

struct RigBoneData {
  std::string name;
  int parent = -1;  // always an earlier bone; -1 for a root
  Vec2 position;
  float rotation = 0.0f;  // degrees, counter-clockwise
  Vec2 scale{1.0f, 1.0f};
};

// A picture on a slot's bone: its centre at `position` in bone space, turned and sized.
struct RigAttachmentData {
  std::string name;
  std::string picture;  // texture library name
  Vec2 position;
  float rotation = 0.0f;
  Vec2 size;  // a negative side mirrors the picture
};

struct RigSlotData {
  std::string name;
  int bone = 0;
  Color color = Color::White();
  int attachment = -1;  // shown in the set-up pose; -1 shows nothing
  std::vector<RigAttachmentData> attachments;
  int FindAttachment(std::string_view name) const;
};

// Values of one bone property or slot colour over time.
enum class RigProperty : std::uint8_t { Rotate, Translate, Scale, Color };

struct RigKey {
  float time = 0.0f;
  float value[4] = {};  // rotate: angle; translate, scale: x, y; colour: r, g, b, a
  RigCurve curve;       // towards the next key
};

struct RigCurveTimeline {
  RigProperty property = RigProperty::Rotate;
  int target = 0;  // bone, or slot for colours
  std::vector<RigKey> keys;
};

struct RigAttachmentKey {
  float time = 0.0f;
  int attachment = -1;  // index in the slot's attachments; -1 hides the slot
};

struct RigAttachmentTimeline {
  int slot = 0;
  std::vector<RigAttachmentKey> keys;
};

struct RigDrawOrderKey {
  float time = 0.0f;
  std::vector<int> order;  // every slot index, back to front
};

struct RigEventKey {
  float time = 0.0f;
  std::string name;
};

struct RigAnimation {
  std::string name;
  float duration = 0.0f;
  std::vector<RigCurveTimeline> curves;
  std::vector<RigAttachmentTimeline> attachments;
  std::vector<RigDrawOrderKey> drawOrder;
  std::vector<RigEventKey> events;  // by time
};

struct RigData {
  std::string name;
  float defaultMix = 0.0f;  // seconds a new animation blends in over the previous one
  std::vector<RigBoneData> bones;
  std::vector<RigSlotData> slots;  // set-up draw order, back to front
  std::vector<RigAnimation> animations;

  int FindBone(std::string_view bone) const;
  int FindSlot(std::string_view slot) const;
  const RigAnimation* FindAnimation(std::string_view animation) const;
};

}  // namespace eng
