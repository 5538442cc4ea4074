/*
 * Drives the game in fixed steps and holds two node trees, one for the active scene and one that
 * outlives scene switches. Step advances the clock, runs the systems phase by phase with the
 * component updates in between, then destroys what was queued and switches scene if asked. Changes
 * that would upset a running loop are put off: unlisted components leave null slots, destroyed
 * objects wait in m_pendingDestroy and a scene name waits in m_pendingScene.
 */
#include "engine/core/engine.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace eng {

namespace {
// In construction order: the last one is current. A list rather than a chain of "previous"
// pointers, so that engines may end in any order.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
std::uint32_t g_lastEngineId = 0;
}  // namespace

std::unique_ptr<Node> Engine::MakeContainer(const char* name) {
  auto node = std::make_unique<Node>(name);
  node->m_isContainer = true;
  node->m_engine = this;
  return node;
}

Engine::Engine() : m_id(++g_lastEngineId) {
  LiveEngines().push_back(this);
  m_sceneRoot = MakeContainer("<scene>");
  m_persistentRoot = MakeContainer("<persistent>");
}

Engine::~Engine() {
  // Tear the tree down while systems still exist: components may unregister from them.
  m_sceneRoot->TeardownSubtree();
  m_persistentRoot->TeardownSubtree();
  m_sceneRoot.reset();
  m_persistentRoot.reset();
  m_systems.clear();
  std::erase(LiveEngines(), this);
}

Engine& Engine::Current() { return *LiveEngines().back(); }
bool Engine::HasCurrent() { return !LiveEngines().empty(); }

Engine* Engine::Of(const Object* object) {
  const Node* node = dynamic_cast<const Node*>(object);
  // A torn down component has a null m_node, so GetNode must not be called on a destroyed one.
  if (const auto* component = dynamic_cast<const Component*>(object); component && !component->IsDestroyed())
    node = &component->GetNode();
  if (node) return node->OwningEngine();
  return HasCurrent() ? &Current() : nullptr;
}

Engine* Engine::WithId(std::uint32_t id) {
  for (Engine* engine : LiveEngines())
    if (engine->m_id == id) return engine;
  return nullptr;
}

void Engine::RemoveSystem(System& system) { std::erase(m_external, &system); }

void Engine::Step() {
  m_inStep = true;
  ++m_clock.frameCount;
  // With timeScale 0.5 a step adds 1/240 s here and 1/120 s to unscaledTime.
  m_clock.time += m_clock.DeltaTime();
  m_clock.unscaledTime += Clock::kStep;

  RunPhase(Phase::Input);
  RunPhase(Phase::Physics);
  UpdateComponents();
  RunPhase(Phase::Update);
  RunPhase(Phase::Routines);
  RunPhase(Phase::Tweens);
  RunPhase(Phase::EndOfFrame);
  // Still inside the step, so a LoadScene from a teardown callback is queued instead of replacing
  // the tree being torn down.
  FlushDestroyed();
  m_inStep = false;

  if (!m_pendingScene.empty()) {
    std::string next;
    // Emptied first, so a name found there later is a new request made during the switch.
    next.swap(m_pendingScene);
    SwitchScene(next);
  }
}

void Engine::RunPhase(Phase phase) {
  // Indexed with the size read again each time, because a system may create another through
  // Service; the new one joins this same phase.
  for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->Step(*this, phase);
  for (std::size_t i = 0; i < m_external.size(); ++i) m_external[i]->Step(*this, phase);
}

void Engine::RegisterComponent(Component& component) {
  component.m_updateIndex = m_components.size();
  m_components.push_back(&component);
}

// By the index each component keeps: a scene of thousands of components used to take a linear
// search per component to tear down.
bool Engine::UnregisterComponent(Component& component) {
  const std::size_t i = component.m_updateIndex;
  if (i >= m_components.size() || m_components[i] != &component) return false;
  // Erasing here would shift the slots under UpdateComponents and make the other stored indices
  // wrong.
  m_components[i] = nullptr;
  m_componentHoles = true;
  return true;
}

void Engine::CompactComponents() {
  if (!m_componentHoles) return;
  std::erase(m_components, nullptr);
  // After [A, null, C] becomes [A, C], C's index must go from 2 to 1 or it could not be
  // unregistered.
  for (std::size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_updateIndex = i;
  m_componentHoles = false;
}

void Engine::UpdateComponents() {
  const float dt = m_clock.DeltaTime();
  const std::size_t count = m_components.size();  // components added now wait for the next step
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = m_components[i];
    if (c && c->m_running) c->RunStartAndUpdate(dt);
  }
  CompactComponents();
}

void Engine::NotifyStopped(Component& component) {
  for (auto& s : m_systems) s->OnComponentStopped(component);
  for (System* s : m_external) s->OnComponentStopped(component);
}

void Engine::QueueDestroy(Object& object) { m_pendingDestroy.push_back(Handle<Object>(&object)); }

void Engine::FlushDestroyed() {
  // Teardown callbacks may destroy more objects: keep going until none are left.
  while (!m_pendingDestroy.empty()) {
    std::vector<Handle<Object>> batch;
    // Teardown callbacks push to m_pendingDestroy, so the loop walks a separate batch.
    batch.swap(m_pendingDestroy);
    for (const Handle<Object>& handle : batch) {
      Object* object = handle.Get();
      // The object may have gone already, for example with a parent destroyed earlier in the
      // batch.
      if (!object) continue;
      if (auto* node = dynamic_cast<Node*>(object)) {
        if (!node->m_parent) {
          Log::Error("cannot destroy " + node->Name() + ": it is not in a scene");
          continue;
        }
        node->TeardownSubtree();
        node->m_parent->Detach(node).reset();
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        // Teardown clears m_node, so the owner is read beforehand.
        Node* owner = component->m_node;
        component->Teardown();
        if (owner) owner->RemoveDestroyedComponents();
      }
    }
  }
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  m_builders[std::move(name)] = std::move(builder);
}

bool Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("no scene named " + name);
    return false;
  }
  if (m_inStep || m_switching) {
    m_pendingScene = name;
  } else {
    SwitchScene(name);
  }
  return true;
}

void Engine::SwitchScene(const std::string& name) {
  m_switching = true;
  // Systems let go of the scene's objects while its nodes still exist.
  for (auto& s : m_systems) s->OnSceneUnload();
  for (System* s : m_external) s->OnSceneUnload();
  m_sceneRoot->TeardownSubtree();
  m_sceneRoot = MakeContainer("<scene>");
  // Drops the slots the old scene left empty before the builder registers new components.
  CompactComponents();
  m_activeScene = name;
  m_builders[name](*this, *m_sceneRoot);
  for (auto& listener : m_sceneListeners) listener(name);
  m_switching = false;
  // A builder or listener asked for another scene; it is loaded now that this switch is complete.
  if (!m_pendingScene.empty() && !m_inStep) {
    std::string next;
    next.swap(m_pendingScene);
    SwitchScene(next);
  }
}

Node* Engine::CreateNode(std::string name) { return m_sceneRoot->CreateChild(std::move(name)); }

void Engine::DontDestroyOnLoad(Node& node) {
  Node* root = &node;
  while (root->Parent()) root = root->Parent();
  // Parent() stops at the root object, while m_parent still leads to the container that owns it.
  if (root->m_parent == m_persistentRoot.get()) return;
  if (!root->m_parent) {
    Log::Error("cannot keep " + root->Name() + " across scenes: it is not in a scene");
    return;
  }
  m_persistentRoot->AddChild(root->m_parent->Detach(root));
}

Node* Engine::Find(std::string_view path) const {
  if (path.starts_with('/')) path.remove_prefix(1);  // "/Name" names a root, as "Name" does
  const std::size_t slash = path.find('/');
  // "Game UI/TopBar/Target" gives "Game UI" here and "TopBar/Target" as the rest; without a slash
  // the whole path is the root name.
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // An empty root name would find the hidden scene container itself.
  if (first.empty()) return nullptr;
  for (const Node* container : {m_sceneRoot.get(), m_persistentRoot.get()}) {
    if (Node* root = container->Find(first)) {
      // If the scene's root lacks the rest of the path, a persistent root of the same name is
      // still tried.
      if (Node* found = rest.empty() ? root : root->Find(rest)) return found;
    }
  }
  return nullptr;
}

namespace {
// Tests a child before its own children and skips destroyed ones with their whole subtree. The
// starting node is not tested, so a container is not returned.
Node* FindTagged(Node& node, std::string_view tag) {
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node* child = node.Child(i);
    if (child->IsDestroyed()) continue;
    if (child->CompareTag(tag)) return child;
    if (Node* deeper = FindTagged(*child, tag)) return deeper;
  }
  return nullptr;
}
}  // namespace

Node* Engine::FindWithTag(std::string_view tag) const {
  if (Node* n = FindTagged(*m_sceneRoot, tag)) return n;
  return FindTagged(*m_persistentRoot, tag);
}

}  // namespace eng
