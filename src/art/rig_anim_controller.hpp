#pragma once
// The game's way to play a figure's animations, on its world figure or, when isGraphic is set, on
// its interface figure (either found on the same node when not given). Everything plays on track 0.
// The figures live on this node or below it, so they go (and are pooled) with it. A loop that
// would play on unchanged (an idle) rests while the player is away, so a figure left alone does
// not keep the screen drawing; the next touch wakes it where it stood.
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/rig/rig_figure.hpp"
#include "engine/rig/ui_rig_figure.hpp"

class RigAnimController : public eng::Component {
 public:
  eng::RigFigure* animator = nullptr;
  eng::UiRigFigure* animatorGraphic = nullptr;
  bool isGraphic = false;

  // Plays `anim` at once (after `delay` seconds), blending over the previous animation for the
  // figure's mix duration, or cutting to it when `mixPrevious` is false; `onEnd` runs every time
  // it reaches its end. False, changing nothing, without a figure or with an unknown name.
  bool PlayAnim(const std::string& anim, bool loop, bool mixPrevious = true, float delay = 0.0f,
                std::function<void()> onEnd = {});
  // Plays `anim` `delay` seconds after the current animation ends, cutting to it.
  bool AddAnimToQueue(const std::string& anim, bool loop, float delay = 0.0f);
  // The animation playing now, or empty.
  std::string CurrentAnim() const;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  eng::RigPlayer* Player() const;
  eng::RigAnimState* State() const;
};
