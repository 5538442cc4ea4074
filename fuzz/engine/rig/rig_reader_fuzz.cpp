// Feeds arbitrary bytes to the figure reader. It must answer every input with exactly one of a
// figure or an error, and any figure it accepts must play each of its animations (blended,
// queued, looping) and pose and draw without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/rig/rig_anim_state.hpp"
#include "engine/rig/rig_pose.hpp"
#include "engine/rig/rig_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::RigReadResult read = eng::ReadRig(text, "fuzz");
  if (read.data.has_value() == !read.error.empty()) std::abort();
  if (!read.data) return 0;
  const eng::RigData& figure = *read.data;
  eng::RigAnimState state(figure, "fuzz");
  eng::RigPose pose(figure);
  for (std::size_t i = 0; i < figure.animations.size() && i < 16; ++i) {
    const eng::RigAnimation& animation = figure.animations[i];
    eng::RigPlay play;
    play.mix = static_cast<float>(i % 3) * 0.1f;
    play.delay = static_cast<float>(i % 2) * 0.05f;
    state.SetAnimation(static_cast<int>(i % 2), animation.name, i % 2 == 0, play);
    state.AddAnimation(0, animation.name, false);
    for (int step = 0; step < 12; ++step) {
      state.Update(0.05f);
      state.Apply(pose);
      pose.UpdateWorld();
    }
  }
  for (const int slot : pose.DrawOrder())
    if (slot < 0 || static_cast<std::size_t>(slot) >= figure.slots.size()) std::abort();
  return 0;
}
