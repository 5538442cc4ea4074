/*
 * Queues events and hands them to listeners kept in a shared list. The stream owns the list, and
 * each subscription holds a weak reference to it plus an id, so either may go first. Dispatch
 * works in rounds, swapping the queue out before delivering, until nothing new was published.
 */
#include "rules/event_stream.hpp"

#include <algorithm>
#include <utility>

struct EventStream::Subscription::Listeners {
  struct Entry {
    std::size_t id;
    Listener listener;
  };
  std::vector<Entry> entries;
  // Ids start at 1, so the 0 of an empty or moved-from subscription matches no entry.
  std::size_t nextId = 1;
};

EventStream::Subscription::Subscription(Subscription&& other) noexcept
    : m_listeners(std::move(other.m_listeners)), m_id(std::exchange(other.m_id, 0)) {}

EventStream::Subscription& EventStream::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Without this the old listener's entry would stay in the list with no subscription left to
    // remove it.
    Cancel();
    m_listeners = std::move(other.m_listeners);
    m_id = std::exchange(other.m_id, 0);
  }
  return *this;
}

EventStream::Subscription::~Subscription() { Cancel(); }

void EventStream::Subscription::Cancel() {
  if (auto listeners = m_listeners.lock())
    std::erase_if(listeners->entries, [this](const Listeners::Entry& e) { return e.id == m_id; });
  m_listeners.reset();
  m_id = 0;
}

EventStream::EventStream() : m_listeners(std::make_shared<Subscription::Listeners>()) {}

EventStream::~EventStream() = default;

void EventStream::Publish(GameEvent event) { m_queue.push_back(std::move(event)); }

EventStream::Subscription EventStream::Subscribe(Listener listener) {
  const std::size_t id = m_listeners->nextId++;
  m_listeners->entries.push_back({id, std::move(listener)});
  return Subscription(m_listeners, id);
}

void EventStream::Dispatch() {
  // A listener may publish (delivered in this round, after what is queued) or cancel a
  // subscription (it hears nothing more from then on), so who listens is looked up per event.
  std::vector<std::size_t> ids;
  while (!m_queue.empty()) {
    m_delivering.clear();
    // Publish() during delivery appends to m_queue, so the vector being looped over does not
    // reallocate.
    std::swap(m_delivering, m_queue);
    for (const GameEvent& event : m_delivering) {
      ids.clear();
      // Ids are copied because a listener may change the entries while they are walked; one added
      // now first hears the next event.
      for (const auto& entry : m_listeners->entries) ids.push_back(entry.id);
      for (const std::size_t id : ids) {
        const auto& entries = m_listeners->entries;
        const auto at = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.id == id; });
        if (at == entries.end()) continue;
        const Listener listener = at->listener;  // it may cancel itself while it runs
        listener(event);
      }
    }
  }
}
