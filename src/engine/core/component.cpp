/*
 * Turns changes of the enabled flag, the node and the hierarchy into lifecycle callbacks. Refresh
 * compares what should be running with m_running and calls just the callbacks for the difference.
 * List mirrors the result in the engine's update list, and Teardown ends it all by clearing
 * m_node.
 */
#include "engine/core/component.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace eng {

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  Refresh();
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_node && m_node->ActiveInHierarchy(); }

void Component::Destroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  if (Engine* engine = Engine::Of(m_node)) engine->QueueDestroy(*this);
}

void Component::Refresh() {
  const bool should = m_node && m_enabled && m_node->ActiveInHierarchy();
  if (should && !m_awake) {
    m_awake = true;
    Awake();
  }
  // Awake may have changed our state; look again before enabling.
  const bool stillShould = m_node && m_enabled && m_node->ActiveInHierarchy();
  // Only running components sit in the engine's update list, so parked pool copies cost nothing.
  if (stillShould && !m_running) {
    // Set before OnEnable, so a Refresh from inside the callback does not enable twice.
    m_running = true;
    // Start is run from the update list, so an unstarted component is listed even if it has no
    // updates.
    if (!m_started || m_updatesEveryStep) List(true);
    OnEnable();
  } else if (!stillShould && m_running) {
    m_running = false;
    List(false);
    OnDisable();
  }
}

void Component::List(bool listed) {
  if (listed == m_listed) return;
  Engine* engine = m_node ? m_node->OwningEngine() : nullptr;
  if (!engine) return;
  m_listed = listed;
  if (listed)
    engine->RegisterComponent(*this);
  else
    engine->UnregisterComponent(*this);
}

void Component::SetUpdatesEveryStep(bool updates) {
  m_updatesEveryStep = updates;
  if (m_running && m_started) List(updates);
}

void Component::RunStartAndUpdate(float deltaTime) {
  if (!m_started) {
    m_started = true;
    Start();
    // Start may have disabled or torn down this component.
    if (!m_running) return;
    if (!m_updatesEveryStep) {
      List(false);
      return;
    }
  }
  Update(deltaTime);
}

void Component::Teardown() {
  if (!m_node) return;
  if (m_running) {
    m_running = false;
    OnDisable();
  }
  Engine* engine = m_node->OwningEngine();
  if (engine) engine->NotifyStopped(*this);
  if (m_awake) OnDestroy();
  // Must come before m_node is cleared, since List finds the engine through it.
  List(false);
  m_destroyed = true;
  m_node = nullptr;
}

}  // namespace eng
