/*
 * Runs tweens and sequences step by step and implements the handles that steer them. Records sit
 * in reusable slots; Step walks the top-level ones in creation order. Goto turns a position into a
 * loop and a normalised time, Render eases it, and then the driver writes a value or MoveChildren
 * sends a sequence's children through Goto in turn. User callbacks can kill a tween that is still
 * in use up the stack, so killing marks the record and FlushKilled frees it once m_busy is back to
 * zero. Begin reads start values once, so settings belong before the first step.
 */
#include "engine/tween/tween_system.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"

namespace eng {
namespace {

// Calls a copy: the callback may replace or kill what holds it.
void Fire(const std::function<void()>& callback) {
  if (!callback) return;
  const std::function<void()> copy = callback;
  copy();
}

// Uses FindService, which can give null, so the kill and query functions simply report nothing
// when the engine has no tween system.
TweenSystem* FindTweens(const Object& target) {
  Engine* engine = Engine::Of(&target);
  return engine ? engine->FindService<TweenSystem>() : nullptr;
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : m_engine(&engine) {}
TweenSystem::~TweenSystem() = default;

TweenSystem::Record* TweenSystem::Get(std::uint64_t id) {
  // The low 32 bits hold slot + 1 and the high 32 bits the generation, so id 0 stays free for the
  // null handle. Slot 4 in generation 2 is 0x0000000200000005.
  const std::uint64_t low = id & 0xffffffffu;
  if (low == 0 || low > m_records.size()) return nullptr;
  Record& r = m_records[static_cast<std::size_t>(low - 1)];
  // The generation check stops an old handle from reaching a newer tween that reuses its slot.
  return r.live && r.generation == static_cast<std::uint32_t>(id >> 32) ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Get(std::uint64_t id) const {
  return const_cast<TweenSystem*>(this)->Get(id);
}

std::uint64_t TweenSystem::NewRecord(const Object* target) {
  std::uint32_t slot;
  if (!m_free.empty()) {
    slot = m_free.back();
    m_free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(m_records.size());
    m_records.emplace_back();
  }
  Record& r = m_records[slot];
  r.slot = slot;
  r.live = true;
  r.createdFrame = m_engine->Time().frameCount;
  ++m_liveCount;
  const std::uint64_t id = Pack(slot, r.generation);
  // The generation goes into the order list too: the slot may be freed and reused before the next
  // pass, and Step must then skip this entry.
  m_order.push_back({slot, r.generation});
  if (target) Bind(id, target, true);
  return id;
}

TweenHandle TweenSystem::Add(const Object* target, std::unique_ptr<TweenDriver> driver, float duration) {
  const std::uint64_t id = NewRecord(target);
  Record& r = *Get(id);
  r.driver = std::move(driver);
  // A zero duration is valid: Goto treats the tween as finished as soon as its delay has passed.
  r.duration = duration > 0.0f ? duration : 0.0f;  // NaN too
  r.ease = Ease::OutQuad;
  return TweenHandle(m_engine->Id(), id);
}

Sequence TweenSystem::AddSequence() {
  const std::uint64_t id = NewRecord(nullptr);
  Record& r = *Get(id);
  r.isSequence = true;
  r.ease = Ease::Linear;
  return Sequence(m_engine->Id(), id);
}

void TweenSystem::Bind(std::uint64_t id, const Object* target, bool explicitTarget) {
  Record* r = Get(id);
  if (!r) return;
  // Leaves the old target's list first, or killing the tweens of the old target would still find
  // this one.
  Unindex(*r);
  r->target = Handle<Object>(target);
  r->targetId = target ? target->Id() : 0;
  r->explicitTarget = explicitTarget;
  // Tweens inside a sequence stay out of the index, so a kill by target reaches them only through
  // their sequence.
  if (r->targetId != 0 && r->parent == 0) m_byTarget[r->targetId].push_back(r->slot);
}

void TweenSystem::Unindex(Record& r) {
  if (r.targetId == 0) return;
  auto it = m_byTarget.find(r.targetId);
  if (it == m_byTarget.end()) return;
  std::erase(it->second, r.slot);
  if (it->second.empty()) m_byTarget.erase(it);
}

// Whole running time on the tween's own timeline. The delay counts once, not per loop: delay 0.5,
// duration 2 and 3 loops give 6.5. Endless tweens give infinity.
double TweenSystem::Total(const Record& r) {
  if (r.loops < 0) return std::numeric_limits<double>::infinity();
  const double one = r.isSequence ? r.seqDuration : r.duration;
  return r.delay + one * r.loops;
}

// A nested tween is moved by its sequence alone, so killing or pausing it separately is turned
// down with a warning.
bool TweenSystem::RefuseNested(const Record& record, const char* what) const {
  if (record.parent == 0) return false;
  Log::Warning(std::string("cannot ") + what + " a tween inside a sequence; use the sequence");
  return true;
}

// --- playing

void TweenSystem::Begin(Record& r) {
  // Set before any callback runs, so an onStart that completes its own tween does not begin it a
  // second time.
  r.started = true;
  if (r.isSequence) {
    // Children may have been given a longer delay or more loops after they were appended.
    for (const Item& item : r.More().items)
      if (const Record* c = Get(item.child)) r.seqDuration = std::max(r.seqDuration, item.start + Total(*c));
  } else if (r.driver) {
    const float distance = r.driver->Capture(r.relative);
    // Until now `duration` held the speed: a distance of 10 at speed 4 becomes 2.5 seconds.
    if (r.speedBased) r.duration = r.duration > 0.0f ? distance / r.duration : 0.0f;
  }
  if (r.extras) Fire(r.extras->onStart);
}

// Moves a record to `position`, in seconds from its creation point with the delay included. With
// delay 0.5, duration 2 and 3 loops, position 3.0 is 2.5 active seconds, or 1.25 loops: loop 1 at
// t = 0.25. Each callback may kill the record, hence the `killed` checks after them. With `events`
// false the value moves, but onUpdate, onStepComplete and onComplete stay silent.
void TweenSystem::Goto(Record& r, double position, bool events) {
  r.elapsed = position;
  if (!r.started) {
    if (position < r.delay - kEpsilon) return;
    Begin(r);
    if (r.killed) return;
  }
  const double one = r.isSequence ? r.seqDuration : r.duration;
  const double active = position - r.delay;
  if (active < -kEpsilon) {  // moved back before its delay by an enclosing sequence
    // Writes the start value back, so that a child scrubbed to before its delay leaves no trace of
    // its motion.
    Render(r, 0, 0.0, false);
    r.lastLoop = 0;
    r.completed = false;
    return;
  }
  bool done = false;
  int loop = 0;
  double t = 1.0;  // normalised time within the loop
  // With no length there is nothing to divide by; even an endless tween ends here, on loop 0.
  if (one <= 0.0) {
    done = true;
    loop = r.loops < 0 ? 0 : r.loops - 1;
  } else if (r.loops >= 0 && active >= one * r.loops - kEpsilon) {
    done = true;
    loop = r.loops - 1;
  } else if (r.loops == 1) {
    t = std::max(0.0, active / one);
  } else {
    const double inverse = 1.0 / one;  // one division: this runs for every tween every step
    const double loops = std::max(active, 0.0) * inverse;
    // The epsilon makes a time just short of a loop boundary count as the next loop. The remainder
    // can then be slightly negative, which the max below removes.
    loop = static_cast<int>(std::floor(loops + kEpsilon * inverse));
    t = std::max(0.0, loops - loop);
  }
  Render(r, loop, t, events);
  if (r.killed) return;
  if (events) {
    if (r.extras) Fire(r.extras->onUpdate);
    if (r.killed) return;
    // A long step can cross several loops, and each one gets its callback. The last loop is
    // reported further down, just before onComplete: 3 loops finished in one step fire twice here
    // and once there.
    while (r.lastLoop < loop) {
      ++r.lastLoop;
      if (r.extras) Fire(r.extras->onStepComplete);
      if (r.killed) return;
    }
  }
  r.lastLoop = loop;
  if (!done) {
    // A child moved back from its end has to be able to complete again.
    r.completed = false;
    return;
  }
  // Keeps the completion callbacks from firing again when the position is already at the end.
  if (r.completed) return;
  r.completed = true;
  if (!events) return;
  if (r.extras) Fire(r.extras->onStepComplete);
  if (r.killed) return;
  if (r.extras) Fire(r.extras->onComplete);
}

void TweenSystem::Render(Record& r, int loop, double t, bool events) {
  t = std::min(t, 1.0);
  // Time is mirrored before easing, so the way back retraces the same curve: t = 0.25 of loop 1 is
  // drawn as 0.75. A yoyo with an even number of loops therefore ends on its start value.
  if (r.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0 - t;
  const float eased = r.extras && r.extras->curve ? r.extras->curve(static_cast<float>(t))
                                                  : Evaluate(r.ease, static_cast<float>(t), r.easeParams);
  if (!r.isSequence) {
    // Incremental loops pass their index, which ValueDriver adds to the progress: eased 0.5 in
    // loop 2 gives start + 2.5 x change.
    if (r.driver) r.driver->Apply(eased, r.loopType == LoopType::Incremental ? loop : 0);
    return;
  }
  const double one = r.seqDuration;
  // lastLoop still names the previous loop here, because Goto updates it only after Render
  // returns.
  if (loop > r.lastLoop) {
    // Settle the loop that ended: a yoyo turns at its end, a restart plays out and rewinds.
    if (r.loopType == LoopType::Yoyo) {
      // An odd loop was running backwards, so it ends at 0; an even one ends at the full length.
      MoveChildren(r, r.lastLoop % 2 == 1 ? 0.0 : one, events);
    } else {
      MoveChildren(r, one, events);
      if (r.killed) return;
      Rewind(r);
    }
    if (r.killed) return;
  } else if (loop < r.lastLoop) {
    // An enclosing sequence moved this one back to an earlier loop. The children are reset and
    // then placed silently.
    Rewind(r);
    events = false;
  }
  // The ease bends the playhead of the whole sequence. An overshoot past either end is harmless to
  // the children, whose own positions are clamped.
  MoveChildren(r, eased * one, events);
}

// Moves the playhead and brings the children along. Forwards, callbacks fire once and children
// advance; backwards, children are repositioned without events and the callbacks passed over are
// armed again.
void TweenSystem::MoveChildren(Record& seq, double to, bool events) {
  const double from = seq.seqPosition;
  seq.seqPosition = to;
  std::vector<Item>& items = seq.More().items;
  // Equality counts as forward, so items at time 0 are reached by the first pass, when the
  // playhead is still at 0.
  if (to >= from) {
    // The items do not change once the sequence has started, so indexes stay put.
    for (std::size_t i = 0; i < items.size(); ++i) {
      Item& item = items[i];
      // Relies on the items being sorted by start time, which the insertions keep.
      if (item.start > to + kEpsilon) break;
      if (item.child == 0) {
        if (item.fired) continue;
        item.fired = true;
        if (events) Fire(item.callback);
        if (seq.killed) return;
        continue;
      }
      Record* c = Get(item.child);
      if (!c || TargetGone(*c)) continue;
      const double total = Total(*c);
      // Child time includes the child's own delay: a child at 1.0 with a total of 2 is at 1.5 when
      // the playhead is at 2.5.
      const double local = std::clamp(to - item.start, 0.0, total);
      // Without this, a finished child would keep writing its end value over later tweens of the
      // same property.
      if (c->completed && local >= total - kEpsilon) continue;
      Goto(*c, local, events);
      if (seq.killed) return;
    }
    return;
  }
  // Goes from last to first, so when several children move the same property, the earliest one
  // writes last and its value stands.
  for (std::size_t i = items.size(); i-- > 0;) {
    Item& item = items[i];
    if (item.start > from + kEpsilon) continue;  // never reached
    if (item.child == 0) {
      // Going from 3 back to 1 arms a callback at 2 again, while one at 0.5 stays fired.
      if (item.start > to + kEpsilon) item.fired = false;
      continue;
    }
    Record* c = Get(item.child);
    // A child that never started has no start value to restore, and moving it could begin it too
    // early.
    if (!c || TargetGone(*c) || !c->started) continue;
    Goto(*c, std::clamp(to - item.start, 0.0, Total(*c)), false);
  }
}

// Puts the started children back at their beginning for another loop. They stay `started`, so they
// replay from the start values read the first time.
void TweenSystem::Rewind(Record& seq) {
  std::vector<Item>& items = seq.More().items;
  for (std::size_t i = items.size(); i-- > 0;) {
    Item& item = items[i];
    if (item.child == 0) {
      item.fired = false;
      continue;
    }
    Record* c = Get(item.child);
    if (!c || TargetGone(*c) || !c->started) continue;
    Goto(*c, 0.0, false);
    // Cleared by hand because a zero-length child counts as finished even at position 0, and the
    // next forward pass would then skip it.
    c->completed = false;
    c->lastLoop = 0;
  }
  seq.seqPosition = 0.0;
}

void TweenSystem::Step(Engine& engine, Phase phase) {
  if (phase != Phase::Tweens) return;
  const Clock& clock = engine.Time();
  // While this is raised, kills only mark records, so the references held during the pass are not
  // reset under it.
  ++m_busy;
  const std::size_t count = m_order.size();  // tweens made during the pass start next step
  for (std::size_t i = 0; i < count; ++i) {
    const Entry e = m_order[i];
    // Held across callbacks that may add tweens, so m_records must keep its elements in place as
    // it grows.
    Record& r = m_records[e.slot];
    if (!r.live || r.generation != e.generation || r.killed || r.parent != 0) continue;
    if (TargetGone(r)) {
      MarkKilled(r);
      continue;
    }
    if (!r.playing) continue;
    // A tween reached in the frame it was made starts with no time passed, showing its start value
    // before it first advances in the next frame.
    const double dt =
        r.createdFrame == clock.frameCount ? 0.0 : (r.unscaled ? Clock::kStep : clock.DeltaTime());
    Goto(r, r.elapsed + dt, true);
    if (r.completed) MarkKilled(r);
  }
  --m_busy;
  FlushKilled();
  // Runs after the flush, so entries just freed go as well, along with those of tweens that have
  // moved into a sequence.
  std::erase_if(m_order, [this](const Entry& e) {
    const Record& r = m_records[e.slot];
    return !r.live || r.generation != e.generation || r.parent != 0;
  });
}

// --- killing

void TweenSystem::MarkKilled(Record& r) {
  if (r.killed) return;
  r.killed = true;
  m_killed.push_back(r.slot);
}

void TweenSystem::FreeNow(std::uint32_t slot) {
  Record& r = m_records[slot];
  if (!r.live) return;
  Unindex(r);
  // The child ids are copied out because the reset below destroys the item list.
  std::vector<std::uint64_t> children;
  if (r.extras)
    for (const Item& item : r.extras->items)
      if (item.child != 0) children.push_back(item.child);
  // The new generation turns every old handle to this slot inactive. On overflow it goes to 1,
  // skipping 0.
  const std::uint32_t next = r.generation + 1 == 0 ? 1 : r.generation + 1;
  r = Record{};
  r.slot = slot;
  r.generation = next;
  m_free.push_back(slot);
  --m_liveCount;
  for (std::uint64_t child : children)
    if (Get(child)) FreeNow(static_cast<std::uint32_t>((child & 0xffffffffu) - 1));
}

void TweenSystem::FlushKilled() {
  if (m_busy > 0) return;
  while (!m_killed.empty()) {
    const std::uint32_t slot = m_killed.back();
    m_killed.pop_back();
    // Checked again, since a queued slot may already have been freed along with its sequence.
    if (m_records[slot].live && m_records[slot].killed) FreeNow(slot);
  }
}

// With `complete`, the tween is driven to its end with callbacks first; if its target is gone it
// is only removed.
void TweenSystem::Kill(std::uint64_t id, bool complete) {
  Record* r = Get(id);
  if (!r || r->killed || RefuseNested(*r, "kill")) return;
  if (complete && !TargetGone(*r)) {
    // Keeps the record alive through the callbacks, so `r` still points at this tween afterwards.
    ++m_busy;
    // Must come before Total: a speed-based duration and the final length of a sequence are
    // settled only in Begin.
    if (!r->started) Begin(*r);
    if (!r->killed) {
      // Makes an endless tween finite, ending with the current loop: lastLoop 3 gives 4 loops, so
      // Goto finishes on loop 3.
      if (r->loops < 0) r->loops = r->lastLoop + 1;
      Goto(*r, Total(*r), true);
    }
    --m_busy;
  }
  MarkKilled(*r);
  FlushKilled();
}

// Returns how many top-level tweens it killed; a sequence counts as one, whatever it holds.
int TweenSystem::KillTweensOf(const Object& target, bool complete) {
  auto it = m_byTarget.find(target.Id());
  if (it == m_byTarget.end()) return 0;
  const std::vector<std::uint32_t> slots = it->second;  // killing edits the index
  int count = 0;
  for (std::uint32_t slot : slots) {
    Record& r = m_records[slot];
    if (!r.live || r.killed) continue;
    Kill(Pack(slot, r.generation), complete);
    ++count;
  }
  return count;
}

// Components are targets of their own, so each node's components are searched as well as the node.
int TweenSystem::KillTweensInSubtree(Node& root, bool complete) {
  int count = KillTweensOf(root, complete);
  for (std::size_t i = 0; i < root.ComponentCount(); ++i)
    count += KillTweensOf(*root.ComponentAt(i), complete);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) count += KillTweensInSubtree(*root.Child(i), complete);
  return count;
}

// Paused tweens do not count.
bool TweenSystem::IsTweening(const Object& target) const {
  auto it = m_byTarget.find(target.Id());
  if (it == m_byTarget.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [this](std::uint32_t slot) {
    const Record& r = m_records[slot];
    return r.live && !r.killed && r.playing;
  });
}

// Kills without callbacks each top-level tween whose target is not under the persistent container.
// Tweens without a target, or whose target is neither a node nor a component, go too.
void TweenSystem::OnSceneUnload() {
  Engine& engine = *m_engine;
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    Record& r = m_records[i];
    if (!r.live || r.killed || r.parent != 0) continue;
    const Object* target = r.target.Get();
    const Node* node = dynamic_cast<const Node*>(target);
    // A component is judged by its node. A destroyed one leaves `node` null, so its tween is
    // killed.
    if (const auto* component = dynamic_cast<const Component*>(target);
        component && !component->IsDestroyed())
      node = &component->GetNode();
    const bool persistent = node && node->IsChildOf(engine.PersistentContainer());
    if (!persistent) MarkKilled(r);
  }
  FlushKilled();
}

// --- building sequences

bool TweenSystem::AddToSequence(std::uint64_t sequence, std::uint64_t child, double at) {
  Record* s = Get(sequence);
  Record* c = Get(child);
  if (!s || !s->isSequence || s->killed) return false;
  if (!c || c->killed) {
    Log::Warning("a sequence cannot take a tween that has ended");
    return false;
  }
  if (s->started) {
    Log::Warning("a sequence cannot change once it has started");
    return false;
  }
  if (c->parent != 0 || c->started || c->elapsed > 0.0) {
    Log::Warning("a sequence cannot take a tween that is running or in another sequence");
    return false;
  }
  // A cycle would make Goto and FreeNow recurse without end, so the chain of enclosing sequences
  // is searched for the child.
  for (const Record* up = s; up; up = Get(up->parent))
    if (up == c) {
      Log::Warning("a sequence cannot contain itself");
      return false;
    }
  // An endless child would give the sequence an infinite length, and nothing could be appended
  // after it.
  if (c->loops < 0) {
    Log::Warning("an endless tween in a sequence plays once");
    c->loops = 1;
  }
  // The real duration would be known only once the start value is read, but the timeline needs a
  // length now.
  if (c->speedBased) {
    Log::Warning("a speed-based tween in a sequence takes its speed as its duration");
    c->speedBased = false;
  }
  // Has to leave the index while it still counts as top-level, so that killing its target no
  // longer finds it directly.
  Unindex(*c);
  c->parent = sequence;
  // Without a target of its own, the sequence takes that of the first child that has one, so it
  // dies with that object. An explicit SetTarget takes precedence.
  if (!s->explicitTarget && s->targetId == 0 && c->targetId != 0) Bind(sequence, c->target.Get(), false);
  s = Get(sequence);
  Item item;
  item.start = at;
  item.child = child;
  std::vector<Item>& items = s->More().items;
  // upper_bound places equal start times in the order they were added and keeps the list sorted
  // for MoveChildren.
  auto pos = std::upper_bound(items.begin(), items.end(), at,
                              [](double value, const Item& i) { return value < i.start; });
  items.insert(pos, std::move(item));
  s->lastStart = at;
  // Only ever grows: a child at 2 with delay 0.5 and duration 1 makes the sequence at least 3.5
  // long.
  s->seqDuration = std::max(s->seqDuration, at + Total(*c));
  return true;
}

// Leaves lastStart alone, so a Join after a callback still lines up with the last tween.
void TweenSystem::AddCallback(std::uint64_t sequence, double at, std::function<void()> callback) {
  Record* s = Get(sequence);
  if (!s || !s->isSequence || s->killed) return;
  if (s->started) {
    Log::Warning("a sequence cannot change once it has started");
    return;
  }
  Item item;
  item.start = std::max(0.0, at);
  item.callback = std::move(callback);
  std::vector<Item>& items = s->More().items;
  auto pos = std::upper_bound(items.begin(), items.end(), item.start,
                              [](double value, const Item& i) { return value < i.start; });
  items.insert(pos, std::move(item));
  s->seqDuration = std::max(s->seqDuration, at);
}

void TweenSystem::AddInterval(std::uint64_t sequence, double seconds) {
  Record* s = Get(sequence);
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!s || !s->isSequence || s->killed || !(seconds > 0.0)) return;
  if (s->started) {
    Log::Warning("a sequence cannot change once it has started");
    return;
  }
  // An interval is just extra length with no item: after 1 second of tweens, an interval of 0.5
  // puts the next Append at 1.5.
  s->seqDuration += seconds;
}

// --- handles

TweenSystem* TweenHandle::Runner() const {
  Engine* engine = Engine::WithId(m_engine);
  return engine ? engine->FindService<TweenSystem>() : nullptr;
}

bool Sequence::SameEngine(const TweenHandle& tween) const {
  if (tween.EngineId() == m_engine) return true;
  Log::Warning("a sequence cannot take a tween of another engine");
  return false;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) {
      r->ease = ease;
      // Render prefers a curve to the ease, so an old curve would hide the new setting.
      if (r->extras) r->extras->curve = nullptr;
    }
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) {
      r->ease = ease;
      if (r->extras) r->extras->curve = nullptr;
      r->easeParams.overshoot = overshootOrAmplitude;
      r->easeParams.amplitude = overshootOrAmplitude;
      // Zero or less, the default included, keeps the period already set.
      if (period > 0.0f) r->easeParams.period = period;
    }
  return *this;
}

TweenHandle& TweenHandle::SetEase(std::function<float(float)> curve) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) r->More().curve = std::move(curve);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) r->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) {
      // Both 0 and -5 become 1; only exactly -1 is endless.
      r->loops = loops == -1 ? -1 : std::max(1, loops);
      r->loopType = type;
    }
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) r->relative = relative;
  return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) r->speedBased = speedBased && !r->isSequence;
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) r->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& target) {
  // Marked as explicit, so a sequence will not take over a child's target later.
  if (auto* s = Runner()) s->Bind(m_id, &target, true);
  return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) r->More().onStart = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) r->More().onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) r->More().onStepComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) r->More().onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Pause() {
  // Step skips a paused tween without adding time, so Play resumes from the same position.
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id); r && !s->RefuseNested(*r, "pause")) r->playing = false;
}

void TweenHandle::Play() {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id); r && !s->RefuseNested(*r, "play")) r->playing = true;
}

void TweenHandle::Complete() { Kill(true); }

void TweenHandle::Kill(bool complete) {
  if (auto* s = Runner()) s->Kill(m_id, complete);
}

bool TweenHandle::IsActive() const {
  const TweenSystem* s = Runner();
  const TweenSystem::Record* r = s ? s->Get(m_id) : nullptr;
  // A tween that is marked but not yet freed already counts as ended.
  return r && !r->killed;
}

bool TweenHandle::IsPlaying() const {
  const TweenSystem* s = Runner();
  const TweenSystem::Record* r = s ? s->Get(m_id) : nullptr;
  return r && !r->killed && r->playing && !r->completed;
}

// Leaves out the delay and the loop count. For a sequence still being built, it is the length so
// far.
float TweenHandle::Duration() const {
  const TweenSystem* s = Runner();
  const TweenSystem::Record* r = s ? s->Get(m_id) : nullptr;
  if (!r) return 0.0f;
  return static_cast<float>(r->isSequence ? r->seqDuration : r->duration);
}

Sequence& Sequence::Append(TweenHandle tween) {
  if (!SameEngine(tween)) return *this;
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) s->AddToSequence(m_id, tween.Id(), r->seqDuration);
  return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
  if (!SameEngine(tween)) return *this;
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) s->AddToSequence(m_id, tween.Id(), r->lastStart);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenHandle tween) {
  if (!SameEngine(tween)) return *this;
  if (auto* s = Runner()) s->AddToSequence(m_id, tween.Id(), std::max(0.0f, atSeconds));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = Runner()) s->AddInterval(m_id, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* s = Runner())
    if (auto* r = s->Get(m_id)) s->AddCallback(m_id, r->seqDuration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (auto* s = Runner()) s->AddCallback(m_id, atSeconds, std::move(callback));
  return *this;
}

// --- facade

TweenSystem& Tweens() { return Engine::Current().Service<TweenSystem>(); }
// Falls back to the current engine when the target belongs to none.
TweenSystem& TweensOf(const Object* target) {
  Engine* engine = Engine::Of(target);
  return engine ? engine->Service<TweenSystem>() : Tweens();
}
Sequence MakeSequence() { return Tweens().AddSequence(); }
int KillTweens(const Object& target, bool complete) {
  TweenSystem* s = FindTweens(target);
  return s ? s->KillTweensOf(target, complete) : 0;
}
int KillTweensInSubtree(Node& root, bool complete) {
  TweenSystem* s = FindTweens(root);
  return s ? s->KillTweensInSubtree(root, complete) : 0;
}

bool IsTweening(const Object& target) {
  const TweenSystem* s = FindTweens(target);
  return s && s->IsTweening(target);
}

}  // namespace eng
