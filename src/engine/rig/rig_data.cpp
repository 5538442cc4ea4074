/*
 * Turns bezier easing curves into sampled points that can be read back by time, and finds bones,
 * slots, attachments and animations by name with linear searches in which the first match wins.
 */
#include "engine/rig/rig_data.hpp"

#include <algorithm>

namespace eng {

RigCurve RigCurve::Bezier(float cx1, float cy1, float cx2, float cy2) {
  // Control x values inside 0..1 keep x rising along the curve, so each time has one value.
  cx1 = Clamp01(cx1);
  cx2 = Clamp01(cx2);
  RigCurve curve;
  curve.kind = Kind::Bezier;
  for (int i = 0; i < kSamples; ++i) {
    // The ends (0, 0) and (1, 1) are not stored, so s runs from 1/16 to 15/16. With cx1 0.25 and
    // cx2 0.75, index 7 has s 0.5, weights 0.375, 0.375 and 0.125, and x 0.5.
    const float s = static_cast<float>(i + 1) / static_cast<float>(kSamples + 1);
    const float u = 1.0f - s;
    const float a = 3.0f * u * u * s;
    const float b = 3.0f * u * s * s;
    const float c = s * s * s;
    curve.x[i] = a * cx1 + b * cx2 + c;
    curve.y[i] = a * cy1 + b * cy2 + c;
  }
  return curve;
}

float RigCurve::Ease(float t) const {
  switch (kind) {
    case Kind::Linear:
      return t;
    case Kind::Stepped:
      return t >= 1.0f ? 1.0f : 0.0f;
    case Kind::Bezier:
      break;
  }
  float x0 = 0.0f, y0 = 0.0f;
  for (int i = 0; i <= kSamples; ++i) {
    const float x1 = i < kSamples ? x[i] : 1.0f;
    const float y1 = i < kSamples ? y[i] : 1.0f;
    if (t <= x1) {
      const float span = x1 - x0;
      // Two points at nearly the same x would mean dividing by almost zero, so the later y is
      // taken.
      return span > 1e-6f ? y0 + (y1 - y0) * (t - x0) / span : y1;
    }
    x0 = x1;
    y0 = y1;
  }
  return 1.0f;
}

int RigSlotData::FindAttachment(std::string_view attachmentName) const {
  for (std::size_t i = 0; i < attachments.size(); ++i)
    if (attachments[i].name == attachmentName) return static_cast<int>(i);
  return -1;
}

int RigData::FindBone(std::string_view bone) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == bone) return static_cast<int>(i);
  return -1;
}

int RigData::FindSlot(std::string_view slot) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slot) return static_cast<int>(i);
  return -1;
}

// The result points into the animations vector, so changing that vector can invalidate it.
const RigAnimation* RigData::FindAnimation(std::string_view animation) const {
  const auto it = std::find_if(animations.begin(), animations.end(),
                               [animation](const RigAnimation& a) { return a.name == animation; });
  return it == animations.end() ? nullptr : &*it;
}

}  // namespace eng
