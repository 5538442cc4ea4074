#pragma once
// Keeps its node on a bone of the figure above it (a world or interface figure on an ancestor),
// such as the hand a ball is thrown to. It looks the figure up every step instead of keeping a
// reference, so it survives pooling and a figure that comes or goes. Without the figure or the
// bone the node stays where it is.
#include <string>

#include "engine/core/component.hpp"

namespace eng {

class RigBoneFollower : public Component {
 public:
  explicit RigBoneFollower(std::string bone) : m_bone(std::move(bone)) {}
  const std::string& Bone() const { return m_bone; }
  // Moves the node onto the bone now (it also does so every step).
  void Follow();

 protected:
  void Update(float deltaTime) override;

 private:
  std::string m_bone;
};

}  // namespace eng
