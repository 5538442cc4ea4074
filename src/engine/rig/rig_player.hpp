#pragma once
// One figure on screen: its shared data, its own pose and animation state, and the quads it draws,
// or a still picture when its data could not be read. The world and interface figure components
// each own one and hand it their updates and draws.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderable.hpp"
#include "engine/rig/rig_anim_state.hpp"
#include "engine/rig/rig_data.hpp"
#include "engine/rig/rig_pose.hpp"

namespace eng {

// One attachment as drawn: its corners in figure space (top left, top right, bottom right, bottom
// left) and its colour.
struct RigQuad {
  const std::string* picture;
  Vec2 corners[4];
  Color color;
};

class RigPlayer {
 public:
  // Shows figure `name` of the RigLibrary, reading it if needed; false (and the still picture)
  // when it cannot be read.
  bool SetFigure(std::string_view name);
  void SetFigure(std::shared_ptr<const RigData> data);
  // What is drawn without figure data: a picture of `size` units centred at `offset`.
  void SetStill(std::string picture, Vec2 size, Vec2 offset = {});
  bool HasFigure() const { return m_data != nullptr; }
  const RigData* Data() const { return m_data.get(); }

  // Null without figure data.
  RigAnimState* State() { return m_state.get(); }
  const RigPose* Pose() const { return m_pose.get(); }

  // Advances the animations and poses the figure; true when the pose may have changed. Without
  // `pose` (nothing will draw it) only the animations advance: their ends and events still come.
  bool Update(float deltaTime, bool pose = true);
  // A resting figure holds its pose: its time stands still until it is woken (a looping idle
  // while the player is away), so the frame does not change; what is set meanwhile still shows.
  void SetResting(bool resting) { m_resting = resting; }
  bool Resting() const { return m_resting; }
  // Poses the figure again if an animation was set since it was last posed (later in the step
  // than its Update, say), so what is drawn is what was asked for.
  void Refresh();
  // The quads of the current pose, back to front (figure data only).
  const std::vector<RigQuad>& BuildDrawList();
  // Draws the figure (or its still picture) through `toPixels`, tinted by `tint`.
  void Draw(DrawContext& context, const Affine& toPixels, Color tint);

  // Figure-space position of a bone's origin; nothing for an unknown bone or without data.
  std::optional<Vec2> BoneLocalPosition(std::string_view bone) const;

 private:
  std::shared_ptr<const RigData> m_data;
  std::unique_ptr<RigPose> m_pose;
  std::unique_ptr<RigAnimState> m_state;
  std::vector<RigQuad> m_quads;
  std::string m_still;
  Vec2 m_stillSize;
  Vec2 m_stillOffset;
  bool m_posed = false;
  bool m_resting = false;
  unsigned m_posedRevision = 0;  // the state's revision the pose shows
  std::vector<std::string> m_reportedMissing;
};

}  // namespace eng
