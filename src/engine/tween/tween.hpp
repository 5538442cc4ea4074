#pragma once
// Handles to tweens and sequences run by a TweenSystem. A handle is a small value (the engine's
// id, slot + generation) that game code may keep across steps. It acts only on the engine that
// made its tween, whichever engine is current; once its tween has completed or was killed, or
// its engine is gone, every call on it does nothing and IsActive() is false.
//
// Settings (ease, delay, loops, relative, speed-based...) are read when the tween starts: set them
// in the same step the tween is made. Defaults: ease OutQuad (sequences Linear, shakes and
// punches Linear), no delay, one loop, absolute end value, scaled time.
//
//   eng::ScaleTo(avatar, 1.1f, 0.3f).SetEase(eng::Ease::OutBack).SetLoops(-1, eng::LoopType::Yoyo);
#include <cstdint>
#include <functional>

#include "engine/tween/ease.hpp"

namespace eng {

class Object;
class TweenSystem;

enum class LoopType : std::uint8_t {
  Restart,      // every loop plays from the start again
  Yoyo,         // every other loop plays backwards
  Incremental,  // every loop continues from where the last one ended (plain value tweens)
};

class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
  // A curve of the caller's own, t in [0, 1] to progress (replaces the ease).
  TweenHandle& SetEase(std::function<float(float)> curve);
  TweenHandle& SetDelay(float seconds);
  // loops: the number of times to play (a count below 1 other than -1 means once); -1 is endless.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the value at the start.
  TweenHandle& SetRelative(bool relative = true);
  // The duration given at creation is a speed (units per second); the duration becomes
  // distance / speed when the tween starts.
  TweenHandle& SetSpeedBased(bool speedBased = true);
  // Runs on unscaled time, ignoring the clock's time scale.
  TweenHandle& SetUnscaled(bool unscaled = true);
  // Binds the tween to `target`: killed with it, and by KillTweens(target).
  TweenHandle& SetTarget(const Object& target);

  TweenHandle& OnStart(std::function<void()> callback);
  TweenHandle& OnUpdate(std::function<void()> callback);
  TweenHandle& OnStepComplete(std::function<void()> callback);
  TweenHandle& OnComplete(std::function<void()> callback);

  void Pause();
  void Play();
  // Jumps to the end (the end of the current loop for an endless tween), firing the callbacks on
  // the way, then kills it.
  void Complete();
  // Stops it where it is, without callbacks (or as Complete() when `complete`).
  void Kill(bool complete = false);

  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds of one loop (known for speed-based tweens once they started).
  float Duration() const;

  bool IsNull() const { return m_id == 0; }
  std::uint64_t Id() const { return m_id; }
  std::uint32_t EngineId() const { return m_engine; }
  bool operator==(const TweenHandle&) const = default;

 protected:
  friend class TweenSystem;
  TweenHandle(std::uint32_t engine, std::uint64_t id) : m_engine(engine), m_id(id) {}
  // The system of the engine that made the tween; null once that engine is gone.
  TweenSystem* Runner() const;

  std::uint32_t m_engine = 0;
  std::uint64_t m_id = 0;
};

// A timeline of tweens, intervals and callbacks, itself a tween (loops, delay, callbacks, kill).
// Build it in the step it is made; a tween put in a sequence is driven by it alone.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(TweenHandle tween);
  // At the start time of the tween appended, joined or inserted last.
  Sequence& Join(TweenHandle tween);
  Sequence& Insert(float atSeconds, TweenHandle tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend class TweenSystem;
  Sequence(std::uint32_t engine, std::uint64_t id) : TweenHandle(engine, id) {}
  // False, with a warning, for a tween of another engine.
  bool SameEngine(const TweenHandle& tween) const;
};

}  // namespace eng
