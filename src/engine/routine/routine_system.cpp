/*
 * Keeps each engine's running coroutines in reusable slots and its delayed calls in a separate
 * list, and advances both from Step. Starting a routine runs it at once up to its first wait. The
 * awaiter then records in the slot what it waits for and which innermost frame to resume, and a
 * later pass resumes that frame when the wait is over. A slot number is valid only together with
 * its generation, which changes when a task ends, so old handles and queue entries go stale by
 * themselves. Stopping a task that is executing only marks it; Resume destroys it once control
 * returns.
 */
#include "engine/routine/routine_system.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"

namespace eng {

// --- Routine pieces that need the system

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& p = finished.promise();
  // A stopped task must not run its parents on: the system destroys the whole chain.
  if (p.continuation && !(p.system && p.system->IsStopping(p.slot))) return p.continuation;
  // With no parent to continue, control returns to the resume() call in Resume. The frame stays
  // suspended at its end, so Done() can be read there before Finish destroys it.
  return std::noop_coroutine();
}

// The coroutine still goes on to its final suspend after this. The mark keeps FinalAwaiter from
// continuing the parent, so a throw in a sub-step ends the whole task and the awaiting routine
// never sees the exception.
void Routine::promise_type::unhandled_exception() const noexcept {
  Log::Error("a routine threw; it is stopped");
  if (system) system->MarkStopped(slot);
}

// The child takes over the parent's system and slot, so a wait inside it suspends the same task.
// The child frame is owned by this awaiter, which lives in the parent's frame; destroying the top
// frame therefore destroys every nested one.
std::coroutine_handle<> Routine::SubStep::await_suspend(Handle parent) noexcept {
  promise_type& p = child.GetHandle().promise();
  p.system = parent.promise().system;
  p.slot = parent.promise().slot;
  p.continuation = parent;
  return child.GetHandle();
}

void WaitAwaiter::await_suspend(Routine::Handle waiting) {
  waiting.promise().system->Suspend(waiting.promise().slot, waiting, *this);
}

void RoutineEndAwaiter::await_suspend(Routine::Handle waiting) const {
  waiting.promise().system->SuspendUntilEnded(waiting.promise().slot, waiting, other);
}

// Looked up by id at each use, so a handle may outlive its engine.
RoutineSystem* RoutineHandle::Runner() const {
  Engine* engine = Engine::WithId(m_engine);
  return engine ? engine->FindService<RoutineSystem>() : nullptr;
}

bool RoutineHandle::IsRunning() const {
  const RoutineSystem* system = Runner();
  return system && system->IsRunning(*this);
}

// Only this handle is cleared. Copies keep their id and read as not running because the slot is
// marked stopped or its generation has moved on.
void RoutineHandle::Stop() {
  if (RoutineSystem* system = Runner()) system->Stop(*this);
  m_id = 0;
  m_engine = 0;
}

// --- RoutineSystem

RoutineSystem::RoutineSystem(Engine& engine) : m_engine(&engine) {}

RoutineSystem::~RoutineSystem() {
  for (std::uint32_t slot = 0; slot < m_tasks.size(); ++slot)
    if (m_tasks[slot].live) Finish(slot);
}

const RoutineSystem::Task* RoutineSystem::Lookup(RoutineHandle handle) const {
  if (handle.EngineId() != m_engine->Id()) return nullptr;  // another engine's slots
  // The low 32 bits hold slot + 1 and the high 32 bits the generation, so id 0x0000000200000003 is
  // slot 2, generation 2. The offset leaves 0 free for the null handle.
  const std::uint64_t low = handle.Id() & 0xffffffffu;
  if (low == 0 || low > m_tasks.size()) return nullptr;
  const Task& task = m_tasks[static_cast<std::size_t>(low - 1)];
  return task.live && task.generation == static_cast<std::uint32_t>(handle.Id() >> 32) ? &task : nullptr;
}

bool RoutineSystem::IsRunning(RoutineHandle handle) const {
  const Task* task = Lookup(handle);
  // A task stopped from inside its own run counts as ended at once, though its frame still exists
  // until it next suspends.
  return task && !task->stopped;
}

RoutineHandle RoutineSystem::Start(Component& owner, Routine routine) {
  // On each early return the parameter's destructor destroys the unstarted frame.
  if (routine.IsNull() || routine.Done()) return {};
  // A disabled component may start routines (they stop with its node, not with it); a node that
  // is not active may not, since leaving the hierarchy has already stopped whatever it ran.
  if (owner.IsDestroyed() || !owner.GetNode().ActiveInHierarchy()) {
    Log::Warning("a routine cannot start: its owner is not active");
    return {};
  }
  std::uint32_t slot;
  if (!m_free.empty()) {
    slot = m_free.back();
    m_free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(m_tasks.size());
    m_tasks.emplace_back();
  }
  Task& task = m_tasks[slot];
  task.top = std::move(routine);
  task.leaf = task.top.GetHandle();
  task.owner = &owner;
  task.kind = WaitKind::None;
  task.live = true;
  task.stopped = false;
  task.top.GetHandle().promise().system = this;
  task.top.GetHandle().promise().slot = slot;
  // Read before Resume: a routine that ends in its first run raises the generation, and a handle
  // built from the new value would name the slot's next task.
  const std::uint32_t generation = task.generation;
  m_byOwner[&owner].push_back(slot);
  m_order.push_back({slot, generation});
  ++m_liveCount;
  Resume(slot);
  return RoutineHandle(m_engine->Id(), Pack(slot, generation));
}

void RoutineSystem::Resume(std::uint32_t slot) {
  {
    Task& task = m_tasks[slot];
    task.running = true;
    task.kind = WaitKind::None;
    task.until = nullptr;
    // Copied because a new wait overwrites task.leaf during the resume. It is the innermost
    // suspended frame, which differs from task.top while a sub-step waits.
    const std::coroutine_handle<> leaf = task.leaf;
    leaf.resume();  // may start, stop and finish other tasks; `task` stays in place
  }
  Task& task = m_tasks[slot];
  task.running = false;
  // A stop requested during the run takes effect here, after the coroutine has suspended; until
  // then its code runs on to the next wait or its end.
  if (task.stopped || task.top.Done()) Finish(slot);
}

void RoutineSystem::Finish(std::uint32_t slot) {
  Task& task = m_tasks[slot];
  task.running = true;  // frame destructors may stop their own task: ignore that
  task.stopped = true;
  // The slot stays live and off the free list while the frames are destroyed, so a destructor that
  // starts a routine cannot be given this slot.
  Routine dying = std::move(task.top);
  dying.Reset();
  Task& same = m_tasks[slot];
  if (auto it = m_byOwner.find(same.owner); it != m_byOwner.end()) {
    std::erase(it->second, slot);
    if (it->second.empty()) m_byOwner.erase(it);
  }
  same.leaf = {};
  same.owner = nullptr;
  same.until = nullptr;
  same.kind = WaitKind::None;
  same.live = false;
  same.running = false;
  // Makes remaining handles and queue entries for this slot stale. Zero is skipped on wrap:
  // 0xffffffff is followed by 1.
  if (++same.generation == 0) same.generation = 1;
  m_free.push_back(slot);
  --m_liveCount;
}

void RoutineSystem::Stop(RoutineHandle handle) {
  const Task* found = Lookup(handle);
  if (!found) return;
  const auto slot = static_cast<std::uint32_t>((handle.Id() & 0xffffffffu) - 1);
  // Destroying a coroutine frame that is still executing is undefined, so a running task is only
  // marked and Resume finishes it.
  if (m_tasks[slot].running) {
    m_tasks[slot].stopped = true;
  } else {
    Finish(slot);
  }
}

void RoutineSystem::MarkStopped(std::uint32_t slot) { m_tasks[slot].stopped = true; }

void RoutineSystem::StopAll(const Component& owner) {
  auto it = m_byOwner.find(&owner);
  if (it == m_byOwner.end()) return;
  const std::vector<std::uint32_t> slots = it->second;  // Finish edits the list
  for (std::uint32_t slot : slots) {
    Task& task = m_tasks[slot];
    // Finishing an earlier slot runs destructors that may have ended this task or let another
    // owner's routine take the slot.
    if (!task.live || task.owner != &owner) continue;
    if (task.running) {
      task.stopped = true;
    } else {
      Finish(slot);
    }
  }
}

void RoutineSystem::OnComponentStopped(Component& component) { StopAll(component); }

void RoutineSystem::Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitAwaiter& wait) {
  Task& task = m_tasks[slot];
  const Clock& clock = m_engine->Time();
  task.leaf = leaf;
  task.kind = wait.kind;
  task.frame = clock.frameCount;
  switch (wait.kind) {
    case WaitKind::Time:
      task.due = clock.time + wait.seconds;
      break;
    case WaitKind::UnscaledTime:
      task.due = clock.unscaledTime + wait.seconds;
      break;
    case WaitKind::EndOfFrame:
      // Still ahead in this step, unless this step's pass has begun or the step is over.
      task.frame = m_engine->InStep() && m_endOfFrameDone != clock.frameCount ? clock.frameCount
                                                                              : clock.frameCount + 1;
      // These waits need their own queue because Ready is never true for them. Begun in step 10
      // before the pass, the wait is due in step 10; begun during the pass, in step 11.
      m_endOfFrame.push_back({slot, task.generation});
      break;
    case WaitKind::Until:
      // The task owns the predicate from here on, until Resume or Finish releases it.
      task.until = std::move(wait.until);
      break;
    case WaitKind::NextFrame:
    case WaitKind::None:
    case WaitKind::Routine:
      break;
  }
}

void RoutineSystem::SuspendUntilEnded(std::uint32_t slot, std::coroutine_handle<> leaf, RoutineHandle other) {
  Task& task = m_tasks[slot];
  task.leaf = leaf;
  task.kind = WaitKind::Routine;
  task.frame = m_engine->Time().frameCount;
  task.other = other;
}

bool RoutineSystem::Ready(const Task& task) const {
  const Clock& clock = m_engine->Time();
  // A wait begun in step 10 is first checked in step 11, which is why Wait(0) takes one step.
  if (task.frame >= clock.frameCount) return false;  // never in the step the wait began
  switch (task.kind) {
    case WaitKind::Time:
      // 0.05f widened to double is slightly more than 0.05, so six steps of 1/120 s could fall
      // just short of due; the epsilon keeps the wait from slipping to a seventh.
      return clock.time >= task.due - kEpsilon;
    case WaitKind::UnscaledTime:
      return clock.unscaledTime >= task.due - kEpsilon;
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Until:
      return !task.until || task.until();
    case WaitKind::Routine:
      return !task.other.IsRunning();  // the awaited routine may belong to another engine
    case WaitKind::EndOfFrame:
    case WaitKind::None:
      break;
  }
  return false;
}

void RoutineSystem::RunRoutines() {
  const std::size_t count = m_order.size();  // routines started now wait for a later pass
  for (std::size_t i = 0; i < count; ++i) {
    // Copied because a resumed routine may start others and grow m_order during the loop.
    const Entry entry = m_order[i];
    const Task& task = m_tasks[entry.slot];
    if (!task.live || task.generation != entry.generation || task.running || task.stopped) continue;
    // Ready() may run a predicate that stopped this very task.
    if (Ready(task) && task.live && task.generation == entry.generation && !task.stopped) Resume(entry.slot);
  }
  // Removal waits until the loop is over so that indices stay valid, and it keeps the remaining
  // routines in start order.
  std::erase_if(m_order, [this](const Entry& e) {
    const Task& t = m_tasks[e.slot];
    return !t.live || t.generation != e.generation;
  });
}

void RoutineSystem::RunEndOfFrame() {
  const long long frame = m_engine->Time().frameCount;
  std::vector<Entry> batch;
  batch.swap(m_endOfFrame);  // a routine that waits again joins the next step's list
  for (const Entry entry : batch) {
    const Task& task = m_tasks[entry.slot];
    if (!task.live || task.generation != entry.generation || task.kind != WaitKind::EndOfFrame) continue;
    // An entry not yet due, or whose task is still on the call stack, is queued again; if the task
    // ends, the generation check drops it in a later pass.
    if (task.frame > frame || task.running || task.stopped) {
      m_endOfFrame.push_back(entry);
      continue;
    }
    Resume(entry.slot);
  }
}

void RoutineSystem::Step(Engine& engine, Phase phase) {
  switch (phase) {
    case Phase::Routines:
      RunRoutines();
      break;
    case Phase::Tweens:
      RunDelayedCalls();
      break;
    case Phase::EndOfFrame:
      // Set before the pass, so that a wait begun by one of its routines is dated to the next
      // step.
      m_endOfFrameDone = engine.Time().frameCount;
      RunEndOfFrame();
      break;
    default:
      break;
  }
}

// --- delayed calls

void RoutineSystem::Schedule(Component& owner, std::string name, float delay, float interval, bool repeating,
                             std::function<void()> call) {
  if (!call) return;
  const Clock& clock = m_engine->Time();
  // The raw pointer serves for comparing owners, while the handle tells whether the owner still
  // exists. The current frame number keeps even a zero delay from firing in this step.
  m_calls.push_back(DelayedCall{Handle<Component>(&owner), &owner, std::move(name), clock.time + delay,
                                interval, repeating, clock.frameCount, std::move(call), true});
}

void RoutineSystem::Invoke(Component& owner, std::string name, float seconds, std::function<void()> call) {
  Schedule(owner, std::move(name), seconds, 0.0f, false, std::move(call));
}

void RoutineSystem::InvokeRepeating(Component& owner, std::string name, float delay, float interval,
                                    std::function<void()> call) {
  Schedule(owner, std::move(name), delay, interval, true, std::move(call));
}

// Cancels every call of this owner with that name. Entries are only marked, since this may run
// from inside a call while RunDelayedCalls is walking the list.
void RoutineSystem::CancelInvoke(const Component& owner, std::string_view name) {
  for (DelayedCall& c : m_calls)
    if (c.live && c.ownerPtr == &owner && c.name == name) c.live = false;
}

void RoutineSystem::CancelInvoke(const Component& owner) {
  for (DelayedCall& c : m_calls)
    if (c.live && c.ownerPtr == &owner) c.live = false;
}

// The handle check matters because a dead owner's entry stays listed until due, and a new
// component could have the same address.
bool RoutineSystem::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(m_calls.begin(), m_calls.end(), [&](const DelayedCall& c) {
    return c.live && c.ownerPtr == &owner && c.name == name && c.owner.Get();
  });
}

bool RoutineSystem::IsInvoking(const Component& owner) const {
  return std::any_of(m_calls.begin(), m_calls.end(),
                     [&](const DelayedCall& c) { return c.live && c.ownerPtr == &owner && c.owner.Get(); });
}

void RoutineSystem::RunDelayedCalls() {
  const Clock& clock = m_engine->Time();
  // Calls scheduled during the pass land beyond this count and wait for a later step.
  const std::size_t count = m_calls.size();
  bool dead = false;
  for (std::size_t i = 0; i < count; ++i) {
    DelayedCall& c = m_calls[i];
    if (!c.live) {
      dead = true;
      continue;
    }
    if (c.frame >= clock.frameCount || clock.time < c.due - kEpsilon) continue;
    // Only a due call looks its owner up: one that died meanwhile is dropped silently.
    const Component* owner = c.owner.Get();
    if (!owner || owner->IsDestroyed()) {
      c.live = false;
      dead = true;
      continue;
    }
    // With an interval of 0.5, a call due at 2.0 that runs at 2.03 is next due at 2.5. After a
    // long gap it catches up by one call per step. An interval of zero or less runs once each
    // step.
    if (c.repeating) {
      // Keep the schedule on its grid: late steps do not push later calls back.
      c.due = c.interval > 0.0f ? c.due + c.interval : clock.time;
      c.frame = clock.frameCount;
    } else {
      c.live = false;
      dead = true;
    }
    // A copy, and `c` is not touched again: the call may schedule more (growing the list) or
    // cancel itself.
    const std::function<void()> call = c.call;
    call();
  }
  if (dead) std::erase_if(m_calls, [](const DelayedCall& c) { return !c.live; });
}

// --- facade: each call goes to the engine that holds the owner, whichever engine is current

namespace {
// Starting and scheduling pass create = true; stopping and querying pass false, since without a
// system there is nothing to stop or find.
RoutineSystem* SystemOf(const Component& owner, bool create) {
  Engine* engine = Engine::Of(&owner);
  if (!engine) return nullptr;
  return create ? &engine->Service<RoutineSystem>() : engine->FindService<RoutineSystem>();
}
}  // namespace

// Unlike the functions below, this one uses the current engine.
RoutineSystem& Routines() { return Engine::Current().Service<RoutineSystem>(); }

RoutineHandle StartRoutine(Component& owner, Routine routine) {
  RoutineSystem* system = SystemOf(owner, true);
  if (!system) {
    Log::Error("a routine cannot start without an engine");
    return {};
  }
  return system->Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void StopAllRoutines(const Component& owner) {
  if (RoutineSystem* system = SystemOf(owner, false)) system->StopAll(owner);
}

// Without an engine the call is dropped without a log entry, unlike in StartRoutine.
void Invoke(Component& owner, std::string name, float seconds, std::function<void()> call) {
  if (RoutineSystem* system = SystemOf(owner, true))
    system->Invoke(owner, std::move(name), seconds, std::move(call));
}

void InvokeRepeating(Component& owner, std::string name, float delay, float interval,
                     std::function<void()> call) {
  if (RoutineSystem* system = SystemOf(owner, true))
    system->InvokeRepeating(owner, std::move(name), delay, interval, std::move(call));
}

void CancelInvoke(const Component& owner, std::string_view name) {
  if (RoutineSystem* system = SystemOf(owner, false)) system->CancelInvoke(owner, name);
}

void CancelInvoke(const Component& owner) {
  if (RoutineSystem* system = SystemOf(owner, false)) system->CancelInvoke(owner);
}

bool IsInvoking(const Component& owner, std::string_view name) {
  const RoutineSystem* system = SystemOf(owner, false);
  return system && system->IsInvoking(owner, name);
}

}  // namespace eng
