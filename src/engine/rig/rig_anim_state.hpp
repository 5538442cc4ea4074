#pragma once
// What a figure is playing: a few tracks, each with its current animation (blending in over the one
// before it for its mix duration), one that waits for its start delay, and a queue that follows when
// the current one ends. Higher tracks play over lower ones where they key something. The state
// advances with Update and writes the figure's values with Apply. Notifications (ends, keyed events)
// are delivered at the end of Update, so a listener may set the next animation.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rig/rig_data.hpp"
#include "engine/rig/rig_pose.hpp"

namespace eng {

struct RigPlay {
  float mix = -1.0f;   // seconds to blend over what plays now; negative: the figure's default
  float delay = 0.0f;  // seconds before it starts (after the previous one ends, for a queued one)
  // Each time the animation reaches its end: once for a single play, once per round of a loop.
  // An animation replaced before its end does not call it.
  std::function<void()> onEnd;
};

class RigAnimState {
 public:
  static constexpr int kTracks = 4;

  // `owner` names the figure in log lines.
  RigAnimState(const RigData& data, std::string owner);

  // Plays `animation` on `track` at once (or after play.delay), dropping what was queued there.
  // An unknown name is refused with a log line and changes nothing.
  bool SetAnimation(int track, std::string_view animation, bool loop, RigPlay play = {});
  // Plays `animation` on `track` when what plays there now ends (at once on an empty or ended track).
  bool AddAnimation(int track, std::string_view animation, bool loop, RigPlay play = {});
  void ClearTrack(int track);

  void Update(float deltaTime);
  // The set-up pose with every track applied over it.
  void Apply(RigPose& pose);

  // The animation playing on `track` (not one still waiting for its delay), or null.
  const RigAnimation* Current(int track) const;
  // Seconds `track`'s current animation has played, or 0.
  float TrackTime(int track) const;
  // Whether `track` plays a loop that nothing set or queued will follow: it would go on as it is.
  bool LoopsOn(int track) const;
  // Whether Update can still change the pose (something moves, blends or waits to start).
  bool Animating() const;
  // Grows whenever an animation is set, queued, started or cleared, so a pose can tell it is stale.
  unsigned Revision() const { return m_revision; }
  // Called with the name of every keyed event the current animations pass.
  void SetEventListener(std::function<void(std::string_view)> listener) {
    m_eventListener = std::move(listener);
  }

 private:
  struct Entry {
    const RigAnimation* animation = nullptr;
    bool loop = false;
    float mix = 0.0f;
    float delay = 0.0f;
    float time = 0.0f;
    float mixTime = 0.0f;
    bool ended = false;  // a single play reached its end
    std::function<void()> onEnd;
    std::unique_ptr<Entry> from;  // what it blends in over
  };
  struct Track {
    std::unique_ptr<Entry> current;
    std::unique_ptr<Entry> pending;
    std::deque<std::unique_ptr<Entry>> queue;
  };
  struct Note {
    std::function<void()> onEnd;
    std::string event;
  };

  std::unique_ptr<Entry> MakeEntry(int track, std::string_view animation, bool loop, RigPlay& play,
                                   const char* action);
  // Makes the pending entry current, mixing over the old one, and plays it for `leftover` seconds.
  void Start(Track& track, float leftover);
  // Plays the current entry for `seconds`; true when it reached an end, with the time past it.
  bool Advance(Entry& entry, float seconds, float& overshoot);
  void Events(const RigAnimation& animation, float from, float to, bool includeFrom);
  static float LocalTime(const Entry& entry);
  void Evaluate(const Entry& newest, RigPose& pose);

  const RigData& m_data;
  std::string m_owner;
  Track m_tracks[kTracks];
  std::vector<Note> m_notes;
  std::function<void(std::string_view)> m_eventListener;
  RigPose m_base;
  RigPose m_mixed;
  RigPose m_next;
  std::vector<const Entry*> m_chain;
  unsigned m_revision = 0;
};

}  // namespace eng
