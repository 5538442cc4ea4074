#pragma once
// Behaviour attached to a Node. The Node owns its components.
//
// Lifecycle, in the order the engine calls it:
//   Awake      once, when the component first sits on a node that is active in the hierarchy
//   OnEnable   each time it becomes active and enabled (right after Awake the first time)
//   Start      once, before its first Update (the step after it was added, at the earliest)
//   Update     every step while active and enabled, with the scaled step time (unless the
//              component said it has nothing to do each step: SetUpdatesEveryStep(false))
//   OnDisable  each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy  once, when it or its node is destroyed (only if Awake ran)
#include <cstddef>

#include "engine/core/object.hpp"

namespace eng {

class Node;
class Engine;

class Component : public Object {
 public:
  ~Component() override = default;

  Node& GetNode() const { return *m_node; }
  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // Deferred to the end of the step, like Node::Destroy.
  void Destroy();
  bool IsDestroyed() const { return m_destroyed; }

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*deltaTime*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A component that has nothing to do each step (most of the time) says so, and costs the
  // engine's step nothing until it says otherwise; Start still runs before its first step.
  void SetUpdatesEveryStep(bool updates);

 private:
  friend class Node;
  friend class Engine;

  // Brings the component's callbacks in line with whether it should now be running.
  void Refresh();
  void RunStartAndUpdate(float deltaTime);
  // Puts the component in the engine's update list or takes it out.
  void List(bool listed);
  void Teardown();

  Node* m_node = nullptr;
  std::size_t m_updateIndex = 0;  // where the engine keeps it in its update order
  bool m_enabled = true;
  bool m_awake = false;
  bool m_running = false;  // between OnEnable and OnDisable
  bool m_started = false;
  bool m_destroyed = false;
  bool m_updatesEveryStep = true;
  bool m_listed = false;  // in the engine's update list
};

}  // namespace eng
