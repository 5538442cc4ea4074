#pragma once
// Runs the tweens of one Engine in the Tweens phase of every step, in the order they were made.
// The system owns every tween, its driver and its callbacks; game code holds TweenHandles.
//
// Timing: a tween advances by the step time in every Tweens phase after the one it was made in
// (made earlier in a step, it is first visited in that step with no time, which reads its start
// values). A 0.3 s tween made during step N therefore ends in step N + 36. A tween's state is a
// pure function of its elapsed time: loops and sequence entries take the leftover time of the
// step in which the one before them ended, so nothing drifts.
//
// Lifetime: a tween whose target is gone stops silently. Scene unload kills the tweens that belong
// to the scene (targets in it, and tweens without a target).
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/stable_vector.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_driver.hpp"

namespace eng {

class TweenSystem : public System {
 public:
  // Within this of an end, a tween is at that end: sums of float steps land a hair to either
  // side of a duration given in seconds.
  static constexpr double kEpsilon = 1e-5;

  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // A tween of `driver` over `duration` seconds (a speed when made speed-based), bound to
  // `target` when it is given.
  TweenHandle Add(const Object* target, std::unique_ptr<TweenDriver> driver, float duration);
  Sequence AddSequence();

  // Kills the tweens and sequences bound to `target` (completing them when `complete`). Returns
  // how many.
  int KillTweensOf(const Object& target, bool complete = false);
  // The same for `root`, its descendants and all their components.
  int KillTweensInSubtree(Node& root, bool complete = false);
  bool IsTweening(const Object& target) const;
  std::size_t ActiveCount() const { return m_liveCount; }

  void Step(Engine& engine, Phase phase) override;
  void OnSceneUnload() override;

  // --- the record behind a handle (used by TweenHandle and Sequence)
  struct Item {
    double start = 0.0;
    std::uint64_t child = 0;         // a tween, or 0 for a callback
    std::function<void()> callback;  // when child is 0
    bool fired = false;
  };
  // What most tweens never use, kept out of the record the step walks through.
  struct Extras {
    std::function<float(float)> curve;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
    std::vector<Item> items;  // a sequence's, sorted by start time, stable
  };
  struct Record {
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    bool live = false;
    bool killed = false;  // waiting to be freed at a safe point
    bool isSequence = false;
    bool explicitTarget = false;
    // settings
    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    // state
    bool playing = true;
    bool started = false;
    bool completed = false;
    int loops = 1;
    int lastLoop = 0;
    float duration = 0.0f;
    float delay = 0.0f;
    EaseParams easeParams;
    double elapsed = 0.0;
    long long createdFrame = 0;
    std::uint64_t parent = 0;  // the sequence that drives it
    Handle<Object> target;
    std::uint64_t targetId = 0;
    std::unique_ptr<TweenDriver> driver;  // null for sequences
    std::unique_ptr<Extras> extras;
    // sequence
    double seqDuration = 0.0;
    double lastStart = 0.0;
    double seqPosition = 0.0;

    Extras& More() {
      if (!extras) extras = std::make_unique<Extras>();
      return *extras;
    }
  };
  Record* Get(std::uint64_t id);
  const Record* Get(std::uint64_t id) const;
  // A handle call on a tween inside a sequence: refused with a warning.
  bool RefuseNested(const Record& record, const char* what) const;
  void Kill(std::uint64_t id, bool complete);
  void Bind(std::uint64_t id, const Object* target, bool explicitTarget);
  bool AddToSequence(std::uint64_t sequence, std::uint64_t child, double at);
  void AddCallback(std::uint64_t sequence, double at, std::function<void()> callback);
  void AddInterval(std::uint64_t sequence, double seconds);

 private:
  struct Entry {
    std::uint32_t slot;
    std::uint32_t generation;
  };
  static std::uint64_t Pack(std::uint32_t slot, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | (static_cast<std::uint64_t>(slot) + 1);
  }
  std::uint64_t NewRecord(const Object* target);
  static double Total(const Record& r);
  bool TargetGone(const Record& r) const { return r.targetId != 0 && !r.target.Get(); }
  void Begin(Record& r);
  void Goto(Record& r, double position, bool events);
  void Render(Record& r, int loop, double t, bool events);
  void MoveChildren(Record& seq, double to, bool events);
  void Rewind(Record& seq);
  void MarkKilled(Record& r);
  void FreeNow(std::uint32_t slot);
  void Unindex(Record& r);
  void FlushKilled();

  Engine* m_engine;
  StableVector<Record> m_records;  // callbacks that make tweens must not move records
  std::vector<std::uint32_t> m_free;
  std::vector<Entry> m_order;  // top-level tweens in creation order
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_byTarget;
  std::vector<std::uint32_t> m_killed;
  int m_busy = 0;  // inside a pass or a callback: kills are deferred
  std::size_t m_liveCount = 0;
};

// The system of Engine::Current().
TweenSystem& Tweens();
// The system of the engine that holds `target` (see Engine::Of): a tween of one engine's node
// runs with that engine, whichever engine is current.
TweenSystem& TweensOf(const Object* target);
Sequence MakeSequence();
// These act on the engine that holds their target.
int KillTweens(const Object& target, bool complete = false);
// Kills the tweens bound to `root`, its descendants and all their components.
int KillTweensInSubtree(Node& root, bool complete = false);
bool IsTweening(const Object& target);

}  // namespace eng
