#pragma once
// A waiting routine: a C++20 coroutine that a component starts and the RoutineSystem resumes
// inside the step. Write one routine per behaviour, so that it reads top to bottom as what
// happens over time:
//
//   eng::Routine Door::Open() {
//     co_await eng::Wait(0.1f);
//     co_await Unlock();                  // a sub-step: runs to its end, then this one goes on
//     co_await eng::Until([this] { return m_hinge->Settled(); });
//   }
//
// A Routine owns its coroutine frame until it is started (StartRoutine) or awaited; destroying
// it destroys the frame and everything the frame holds, sub-steps included.
//
// Write routines as member functions or free functions, with parameters by value: the frame
// copies the parameters, but not what a lambda captured (the closure dies at the end of the
// statement that started it, so a capturing lambda routine reads freed memory when it resumes).
//
// When a wait resumes (the clock is the engine's; the step is 1/120 s):
//   Wait(s)         Routines phase of the first later step whose scaled time since the wait
//                   began is >= s (with a small epsilon: Wait(0.05f) is exactly 6 steps).
//                   Wait(0) is one step.
//   WaitUnscaled(s) the same with time that ignores the time scale.
//   NextFrame()     Routines phase of the next step.
//   EndOfFrame()    EndOfFrame phase of this step (of the next one when already past it).
//   Until(pred)     at once when pred() already holds, else the Routines phase of the first
//                   later step in which it holds.
//   co_await h      (a RoutineHandle) like Until, for "that routine is no longer running".
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class RoutineSystem;

// Names one started routine of one engine (whichever engine is current when it is used). Reads
// as not running once the routine has ended or was stopped, or its engine is gone.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  // Stops the routine for good (no-op when it is not running) and clears the handle.
  void Stop();
  bool IsNull() const { return m_id == 0; }
  std::uint64_t Id() const { return m_id; }
  std::uint32_t EngineId() const { return m_engine; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineSystem;
  RoutineHandle(std::uint32_t engine, std::uint64_t id) : m_engine(engine), m_id(id) {}
  // The system of the engine that started the routine; null once that engine is gone.
  RoutineSystem* Runner() const;

  std::uint32_t m_engine = 0;
  std::uint64_t m_id = 0;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineSystem* system = nullptr;
    std::uint32_t slot = 0;
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if any

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    // Lazy: nothing runs until the routine is started or awaited.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Awaiting a routine runs it as a sub-step of the awaiting one, in the same task: it starts at
  // once and the awaiting routine goes on in the same resumption when it ends.
  struct SubStep;
  SubStep operator co_await() && noexcept;

  bool IsNull() const { return !m_handle; }
  bool Done() const { return m_handle && m_handle.done(); }
  Handle GetHandle() const { return m_handle; }
  void Reset() {
    if (m_handle) std::exchange(m_handle, {}).destroy();
  }

 private:
  explicit Routine(Handle handle) : m_handle(handle) {}
  Handle m_handle;
};

struct Routine::SubStep {
  Routine child;
  bool await_ready() const noexcept { return child.IsNull(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}
};
inline Routine::SubStep Routine::operator co_await() && noexcept { return SubStep{std::move(*this)}; }

enum class WaitKind : std::uint8_t { None, Time, UnscaledTime, NextFrame, EndOfFrame, Until, Routine };

// The awaitable behind Wait, NextFrame, EndOfFrame and Until.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> until;

  bool await_ready() const { return kind == WaitKind::Until && (!until || until()); }
  void await_suspend(Routine::Handle waiting);
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float seconds) { return {WaitKind::Time, seconds, {}}; }
inline WaitAwaiter WaitUnscaled(float seconds) { return {WaitKind::UnscaledTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
inline WaitAwaiter Until(std::function<bool()> predicate) {
  return {WaitKind::Until, 0.0, std::move(predicate)};
}

// co_await handle: waits until that routine is no longer running.
struct RoutineEndAwaiter {
  RoutineHandle other;
  bool await_ready() const { return !other.IsRunning(); }
  void await_suspend(Routine::Handle waiting) const;
  void await_resume() const noexcept {}
};
inline RoutineEndAwaiter operator co_await(RoutineHandle handle) { return {handle}; }

}  // namespace eng
