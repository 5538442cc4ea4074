#pragma once
// The queue between the rules and the presentation: whoever decides something publishes an
// event; Dispatch() hands every queued event, in order, to every listener. The game scene
// dispatches once per step, so a presenter sees the events of a step together and in order.
// Events published while dispatching are delivered in the same Dispatch().
//
// A listener lives as long as the Subscription that Subscribe() returns; a subscription may
// outlive its stream.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "rules/game_event.hpp"

class EventStream {
 public:
  using Listener = std::function<void(const GameEvent&)>;

  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();
    void Cancel();

   private:
    friend class EventStream;
    struct Listeners;
    Subscription(std::weak_ptr<Listeners> listeners, std::size_t id) : m_listeners(std::move(listeners)), m_id(id) {}
    std::weak_ptr<Listeners> m_listeners;
    std::size_t m_id = 0;
  };

  EventStream();
  ~EventStream();
  EventStream(const EventStream&) = delete;
  EventStream& operator=(const EventStream&) = delete;

  void Publish(GameEvent event);
  [[nodiscard]] Subscription Subscribe(Listener listener);
  void Dispatch();
  // Forgets what was not delivered yet (a scene that goes away).
  void Clear() { m_queue.clear(); }
  std::size_t Pending() const { return m_queue.size(); }

 private:
  std::shared_ptr<Subscription::Listeners> m_listeners;
  std::vector<GameEvent> m_queue;
  std::vector<GameEvent> m_delivering;
};
