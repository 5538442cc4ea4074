#pragma once
// Runs the waiting routines and the delayed calls of one Engine. Every routine and every delayed
// call has an owner component; the system owns the coroutine frames and the callbacks.
//
// Routines stop for good when their owner's node leaves the active hierarchy or the owner is torn
// down, even if the node is reactivated before the wait would have ended. A routine may stop
// itself or its owner's node: it then runs on to its next co_await and is destroyed there.
//
// Delayed calls (Invoke) fire in the Tweens phase of the first later step whose scaled time since
// they were scheduled is >= the delay, at most once per step. They survive deactivation of their
// owner, so a call that puts a hidden object away still comes; they die with it (silently) and
// are cancelled by name. Pools cancel them on recycle.
//
// Game code normally uses the free functions at the bottom, which act on the engine that holds
// the owner.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/stable_vector.hpp"
#include "engine/routine/routine.hpp"

namespace eng {

class RoutineSystem : public System {
 public:
  // Wait(s) resumes once the time passed is within this of s: sums of float steps land a hair
  // to either side of a delay given in seconds.
  static constexpr double kEpsilon = 1e-5;

  explicit RoutineSystem(Engine& engine);
  ~RoutineSystem() override;
  RoutineSystem(const RoutineSystem&) = delete;
  RoutineSystem& operator=(const RoutineSystem&) = delete;

  // Runs the routine at once up to its first suspension. A null handle when the owner is not
  // active in the hierarchy (the routine never runs); a handle that reads as not running when the
  // routine ended without suspending.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const { return m_liveCount; }

  void Invoke(Component& owner, std::string name, float seconds, std::function<void()> call);
  // First call after `delay`, then every `interval` (at most once per step).
  void InvokeRepeating(Component& owner, std::string name, float delay, float interval,
                       std::function<void()> call);
  void CancelInvoke(const Component& owner, std::string_view name);
  void CancelInvoke(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  bool IsInvoking(const Component& owner) const;

  void Step(Engine& engine, Phase phase) override;
  void OnComponentStopped(Component& component) override;

  // Called by the awaiters of routine.hpp.
  void Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitAwaiter& wait);
  void SuspendUntilEnded(std::uint32_t slot, std::coroutine_handle<> leaf, RoutineHandle other);
  void MarkStopped(std::uint32_t slot);
  bool IsStopping(std::uint32_t slot) const { return m_tasks[slot].stopped; }

 private:
  struct Task {
    Routine top;                   // owns the whole chain of frames
    std::coroutine_handle<> leaf;  // the frame to resume
    const Component* owner = nullptr;
    std::uint32_t generation = 1;
    WaitKind kind = WaitKind::None;
    long long frame = 0;  // the step the wait began in (EndOfFrame: the step to resume in)
    double due = 0.0;
    std::function<bool()> until;
    RoutineHandle other;
    bool live = false;
    bool running = false;  // resuming or being destroyed: a Stop now only marks it
    bool stopped = false;
  };
  struct Entry {
    std::uint32_t slot;
    std::uint32_t generation;
  };
  struct DelayedCall {
    Handle<Component> owner;
    const Component* ownerPtr;
    std::string name;
    double due;
    float interval;
    bool repeating;
    long long frame;
    std::function<void()> call;
    bool live;
  };

  static std::uint64_t Pack(std::uint32_t slot, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | (static_cast<std::uint64_t>(slot) + 1);
  }
  const Task* Lookup(RoutineHandle handle) const;
  void Resume(std::uint32_t slot);
  void Finish(std::uint32_t slot);
  bool Ready(const Task& task) const;
  void RunRoutines();
  void RunEndOfFrame();
  void RunDelayedCalls();
  void Schedule(Component& owner, std::string name, float delay, float interval, bool repeating,
                std::function<void()> call);

  Engine* m_engine;
  StableVector<Task> m_tasks;  // tasks started from inside a routine must not move others
  std::vector<std::uint32_t> m_free;
  std::vector<Entry> m_order;       // live tasks in start order (stale entries are compacted)
  std::vector<Entry> m_endOfFrame;  // the tasks waiting for an EndOfFrame, in the order they began
  std::unordered_map<const Component*, std::vector<std::uint32_t>> m_byOwner;
  std::size_t m_liveCount = 0;
  long long m_endOfFrameDone = -1;  // the step whose EndOfFrame pass has begun

  std::vector<DelayedCall> m_calls;  // in scheduling order
};

// --- the facade game code uses (on the engine holding `owner`; Routines() is the current one's)
RoutineSystem& Routines();
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(RoutineHandle& handle);
void StopAllRoutines(const Component& owner);
void Invoke(Component& owner, std::string name, float seconds, std::function<void()> call);
void InvokeRepeating(Component& owner, std::string name, float delay, float interval,
                     std::function<void()> call);
void CancelInvoke(const Component& owner, std::string_view name);
void CancelInvoke(const Component& owner);
bool IsInvoking(const Component& owner, std::string_view name);

}  // namespace eng
