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
    m_running = true;
    if (Engine* engine = m_node->OwningEngine()) engine->RegisterComponent(*this);
    OnEnable();
  } else if (!stillShould && m_running) {
    m_running = false;
    if (Engine* engine = m_node->OwningEngine()) engine->UnregisterComponent(*this);
    OnDisable();
  }
}

void Component::RunStartAndUpdate(float deltaTime) {
  if (!m_started) {
    m_started = true;
    Start();
    if (!m_running) return;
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
  if (engine) engine->UnregisterComponent(*this);
  m_destroyed = true;
  m_node = nullptr;
}

}  // namespace eng
