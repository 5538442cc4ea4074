/*
 * Plays animations on separate tracks and blends them into one pose. SetAnimation and AddAnimation
 * make an entry that waits as a track's pending one or in its queue; Start makes it current and
 * hangs the replaced one on it to blend from. Update moves the clocks and collects notes of ends
 * and events, handing them out after the last track. Apply only reads those clocks, so repeating
 * it gives the same pose.
 */
#include "engine/rig/rig_anim_state.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace eng {

namespace {
// A blend chain longer than this (animations switched faster than they mix) drops its oldest part.
constexpr int kMaxChain = 6;
// Ends (and rounds of events) reported for one update of a loop far shorter than the step.
constexpr int kMaxRoundsPerUpdate = 8;

bool ValidTrack(int track) { return track >= 0 && track < RigAnimState::kTracks; }
}  // namespace

// Entries keep pointers into the data's animation list, so the data must outlive this object and
// that list must stay unchanged.
RigAnimState::RigAnimState(const RigData& data, std::string owner)
    : m_data(data), m_owner(std::move(owner)), m_base(data), m_mixed(data), m_next(data) {}

std::unique_ptr<RigAnimState::Entry> RigAnimState::MakeEntry(int track, std::string_view animation, bool loop,
                                                             RigPlay& play, const char* action) {
  const RigAnimation* found = m_data.FindAnimation(animation);
  if (!found || !ValidTrack(track)) {
    Log::Warning("rig " + m_owner + ": cannot " + action + " \"" + std::string(animation) + "\" on track " +
                 std::to_string(track) + (found ? ": no such track" : ": no such animation"));
    return nullptr;
  }
  auto entry = std::make_unique<Entry>();
  entry->animation = found;
  entry->loop = loop;
  // A negative, NaN or infinite mix falls back to the figure's default, while an explicit 0 is
  // kept and means a hard cut.
  entry->mix = play.mix < 0.0f || !std::isfinite(play.mix) ? m_data.defaultMix : play.mix;
  entry->delay = std::isfinite(play.delay) ? std::max(0.0f, play.delay) : 0.0f;
  entry->onEnd = std::move(play.onEnd);
  return entry;
}

bool RigAnimState::SetAnimation(int track, std::string_view animation, bool loop, RigPlay play) {
  std::unique_ptr<Entry> entry = MakeEntry(track, animation, loop, play, "play");
  if (!entry) return false;
  Track& t = m_tracks[track];
  t.queue.clear();
  t.pending = std::move(entry);
  if (t.pending->delay <= 0.0f) Start(t, 0.0f);
  return true;
}

bool RigAnimState::AddAnimation(int track, std::string_view animation, bool loop, RigPlay play) {
  std::unique_ptr<Entry> entry = MakeEntry(track, animation, loop, play, "queue");
  if (!entry) return false;
  Track& t = m_tracks[track];
  // A loop with a length never counts as ended, so what is queued behind it waits for the end of
  // the round in play.
  const bool idle = !t.pending && t.queue.empty() && (!t.current || t.current->ended);
  if (!idle) {
    t.queue.push_back(std::move(entry));
    return true;
  }
  t.pending = std::move(entry);
  if (t.pending->delay <= 0.0f) Start(t, 0.0f);
  return true;
}

void RigAnimState::ClearTrack(int track) {
  if (!ValidTrack(track)) return;
  m_tracks[track] = Track{};
  ++m_revision;
}

void RigAnimState::Start(Track& track, float leftover) {
  ++m_revision;
  std::unique_ptr<Entry> entry = std::move(track.pending);
  // Without a mix the old animation is dropped when current is overwritten below; with one it
  // lives on, along with whatever it was still blending over.
  if (track.current && entry->mix > 0.0f) {
    entry->from = std::move(track.current);
    // Keep the chain short: what lies past kMaxChain is fully hidden or nearly so.
    Entry* link = entry.get();
    for (int depth = 1; link->from; ++depth, link = link->from.get())
      if (depth >= kMaxChain) link->from.reset();
  }
  track.current = std::move(entry);
  float overshoot = 0.0f;
  // Advance leaves out keys at the very time it starts from, so a key at 0 has to be noted here.
  Events(*track.current->animation, 0.0f, 0.0f, true);
  if (leftover > 0.0f && Advance(*track.current, leftover, overshoot) && !track.queue.empty()) {
    track.pending = std::move(track.queue.front());
    track.queue.pop_front();
    track.pending->delay -= overshoot;
    if (track.pending->delay <= 0.0f) Start(track, -track.pending->delay);
  }
}

float RigAnimState::LocalTime(const Entry& entry) {
  const float duration = entry.animation->duration;
  if (duration <= 0.0f) return 0.0f;
  return entry.loop ? std::fmod(entry.time, duration) : std::min(entry.time, duration);
}

void RigAnimState::Events(const RigAnimation& animation, float from, float to, bool includeFrom) {
  for (const RigEventKey& key : animation.events) {
    // Relies on keys sorted by time. The range leaves out its start and includes its end, so
    // back-to-back calls report a key on their shared border once.
    if (key.time > to) break;
    if (key.time > from || (includeFrom && key.time == from)) m_notes.push_back({nullptr, key.name});
  }
}

bool RigAnimState::Advance(Entry& entry, float seconds, float& overshoot) {
  const float duration = entry.animation->duration;
  const float before = entry.time;
  entry.time += seconds;
  entry.mixTime += seconds;
  // Older animations in the chain keep moving while they fade, but report no more events or ends.
  for (Entry* from = entry.from.get(); from; from = from->from.get()) {
    from->time += seconds;
    from->mixTime += seconds;
  }
  // Drop blends that have finished: the newer pose covers them entirely.
  for (Entry* link = &entry; link->from; link = link->from.get())
    if (link->mixTime >= link->mix) {
      link->from.reset();
      break;
    }

  // A loop without length is handled as a single play, which also keeps the divisions below away
  // from zero. Time grows on past the end; the ended flag prevents a second report.
  if (!entry.loop || duration <= 0.0f) {
    if (entry.ended) return false;
    Events(*entry.animation, before, std::min(entry.time, duration), false);
    if (entry.time < duration && duration > 0.0f) return false;
    entry.ended = true;
    overshoot = entry.time - duration;
    m_notes.push_back({entry.onEnd, {}});
    return true;
  }
  // A 0.5 second loop going from 0.4 to 1.2 passes from round 0 to round 2: it notes the keys
  // after 0.4, an end, one whole round, another end, then the keys from 0 up to 0.2. Rounds beyond
  // the cap go unreported.
  const auto roundBefore = static_cast<long long>(std::floor(before / duration));
  const auto roundAfter = static_cast<long long>(std::floor(entry.time / duration));
  const long long rounds = std::min<long long>(roundAfter - roundBefore, kMaxRoundsPerUpdate);
  float from = before - static_cast<float>(roundBefore) * duration;
  for (long long r = 0; r < rounds; ++r) {
    Events(*entry.animation, from, duration, false);
    m_notes.push_back({entry.onEnd, {}});
    Events(*entry.animation, 0.0f, 0.0f, true);
    from = 0.0f;
  }
  Events(*entry.animation, from, LocalTime(entry), false);
  overshoot = LocalTime(entry);
  return rounds > 0;
}

void RigAnimState::Update(float deltaTime) {
  // Written this way round to turn away NaN too. Notes made by SetAnimation wait for a positive
  // step.
  if (!(deltaTime > 0.0f)) return;
  for (Track& track : m_tracks) {
    if (track.pending) {
      track.pending->delay -= deltaTime;
      if (track.pending->delay <= 0.0f) {
        // Splits the step where the new animation starts: with 0.05 of delay left and a step of
        // 0.2, the old one plays 0.05 and the new one 0.15.
        const float leftover = std::min(deltaTime, -track.pending->delay);
        float ignored = 0.0f;
        if (track.current) Advance(*track.current, deltaTime - leftover, ignored);
        Start(track, leftover);
        continue;
      }
    }
    float overshoot = 0.0f;
    if (track.current && Advance(*track.current, deltaTime, overshoot) && !track.pending &&
        !track.queue.empty()) {
      track.pending = std::move(track.queue.front());
      track.queue.pop_front();
      track.pending->delay -= overshoot;
      if (track.pending->delay <= 0.0f) Start(track, -track.pending->delay);
    }
  }
  // Listeners may change the state, so they hear of this update only once it is complete.
  std::vector<Note> notes;
  // Swapping first lets a listener call SetAnimation, which adds to m_notes, without disturbing
  // this loop; those notes go out with the next update.
  notes.swap(m_notes);
  for (Note& note : notes) {
    if (note.onEnd) note.onEnd();
    if (!note.event.empty() && m_eventListener) m_eventListener(note.event);
  }
}

// Blends from the oldest animation in the chain to the newest, each applied to a fresh copy of the
// incoming pose and weighted by its progress through its mix: 0.05 into a mix of 0.2 weighs 0.25.
// The oldest has nothing under it and counts in full.
void RigAnimState::Evaluate(const Entry& newest, RigPose& pose) {
  m_chain.clear();
  for (const Entry* e = &newest; e; e = e->from.get()) m_chain.push_back(e);
  m_base.CopyFrom(pose);
  m_mixed.CopyFrom(m_base);
  m_mixed.ClearKeyed();
  m_mixed.Apply(*m_chain.back()->animation, LocalTime(*m_chain.back()));
  for (std::size_t i = m_chain.size() - 1; i-- > 0;) {
    const Entry& e = *m_chain[i];
    m_next.CopyFrom(m_base);
    m_next.ClearKeyed();
    m_next.Apply(*e.animation, LocalTime(e));
    m_mixed.BlendTowards(m_next, e.mix > 0.0f ? std::min(1.0f, e.mixTime / e.mix) : 1.0f);
  }
  pose.CopyFrom(m_mixed);
}

void RigAnimState::Apply(RigPose& pose) {
  pose.SetToSetup();
  // Index order matters: each track starts from the pose the lower ones left.
  for (const Track& track : m_tracks)
    if (track.current) Evaluate(*track.current, pose);
}

const RigAnimation* RigAnimState::Current(int track) const {
  if (!ValidTrack(track) || !m_tracks[track].current) return nullptr;
  return m_tracks[track].current->animation;
}

bool RigAnimState::LoopsOn(int track) const {
  if (!ValidTrack(track)) return false;
  const Track& t = m_tracks[track];
  return t.current && t.current->loop && !t.current->from && !t.pending && t.queue.empty();
}

float RigAnimState::TrackTime(int track) const {
  if (!ValidTrack(track) || !m_tracks[track].current) return 0.0f;
  return m_tracks[track].current->time;
}

bool RigAnimState::Animating() const {
  for (const Track& track : m_tracks) {
    if (track.pending) return true;
    const Entry* e = track.current.get();
    // A loop without length stands still, so by itself it does not count as moving.
    if (e && (e->from || (e->loop && e->animation->duration > 0.0f) || e->time < e->animation->duration))
      return true;
  }
  return false;
}

}  // namespace eng
