#pragma once
// The engine's world: the scene tree, the fixed-step clock, the systems that run inside a step,
// scenes loaded by name and objects kept across scene loads.
//
// One step (always 1/120 s of game time) runs, in order:
//   Input -> Physics (step, then the queued contacts) -> component Updates -> Update systems ->
//   Routines -> Tweens (and delayed calls) -> EndOfFrame -> deferred destruction -> scene switch.
// There is one current Engine (the last one constructed and not yet destroyed); tests make their own.
// Each engine has an id of its own for the whole process, so a tween or routine handle names
// the engine that made it and no other engine acts on it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/node.hpp"

namespace eng {

enum class Phase { Input, Physics, Update, Routines, Tweens, EndOfFrame, Count };

class Engine;

// A service that runs in one or more phases of every step (physics, routines, tweens, input...).
class System {
 public:
  virtual ~System() = default;
  virtual void Step(Engine& /*engine*/, Phase /*phase*/) {}
  // The component's node stopped being active in the hierarchy, or the component is going away.
  virtual void OnComponentStopped(Component& /*component*/) {}
  // The scene is about to be unloaded: drop whatever belongs to it.
  virtual void OnSceneUnload() {}
};

struct Clock {
  static constexpr float kStep = 1.0f / 120.0f;
  float timeScale = 1.0f;
  double time = 0.0;          // scaled game time at the current step
  double unscaledTime = 0.0;  // game time ignoring timeScale
  long long frameCount = 0;   // steps run so far
  float DeltaTime() const { return kStep * timeScale; }
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();
  // Never reused within a run, never zero.
  std::uint32_t Id() const { return m_id; }
  // The live engine with this id, or nullptr once it is gone.
  static Engine* WithId(std::uint32_t id);
  // The engine that holds `object` (a node, or a live component on one); the current engine for
  // a node in no scene and for anything else; null when there is no engine at all.
  static Engine* Of(const Object* object);

  // --- time
  const Clock& Time() const { return m_clock; }
  Clock& MutableTime() { return m_clock; }
  float DeltaTime() const { return m_clock.DeltaTime(); }

  // Runs one fixed step.
  void Step();
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
  bool InStep() const { return m_inStep; }

  // Whether anything will ever look at this engine's frames. Runs that draw nothing (the
  // simulator, the bots, a headless run without a screenshot) turn it off, and work that only
  // feeds the picture (guide-line traces, particles) is skipped; no outcome may depend on it.
  bool DrawsFrames() const { return m_drawsFrames; }
  void SetDrawsFrames(bool draws) { m_drawsFrames = draws; }

  // --- systems: created on first use, live as long as the engine, run in creation order. A
  // system that needs its engine takes it in its constructor (whichever engine is current).
  template <class T>
  T& Service() {
    auto it = m_serviceIndex.find(std::type_index(typeid(T)));
    if (it != m_serviceIndex.end()) return static_cast<T&>(*m_systems[it->second]);
    std::unique_ptr<T> owned;
    if constexpr (std::is_constructible_v<T, Engine&>) {
      owned = std::make_unique<T>(*this);
    } else {
      owned = std::make_unique<T>();
    }
    T& ref = *owned;
    m_serviceIndex.emplace(std::type_index(typeid(T)), m_systems.size());
    m_systems.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* FindService() {
    auto it = m_serviceIndex.find(std::type_index(typeid(T)));
    return it == m_serviceIndex.end() ? nullptr : static_cast<T*>(m_systems[it->second].get());
  }
  // Adds a system the caller owns (physics worlds, renderers); it runs until RemoveSystem.
  void AddSystem(System& system) { m_external.push_back(&system); }
  void RemoveSystem(System& system);

  // --- scenes
  using SceneBuilder = std::function<void(Engine&, Node& sceneRoot)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return m_builders.count(name) != 0; }
  // Switches at the end of the current step (at once when called outside a step).
  // Returns false for an unknown scene name.
  bool LoadScene(const std::string& name);
  const std::string& ActiveSceneName() const { return m_activeScene; }
  // Called after every scene switch, with the new scene's name.
  void OnSceneLoaded(std::function<void(const std::string&)> listener) {
    m_sceneListeners.push_back(std::move(listener));
  }

  // A new root object of the active scene.
  Node* CreateNode(std::string name);
  // Keeps a root object (and its subtree) alive across scene loads.
  void DontDestroyOnLoad(Node& node);
  Node& SceneContainer() { return *m_sceneRoot; }
  Node& PersistentContainer() { return *m_persistentRoot; }
  // "Game UI/TopBar/Target/Image": the first segment names a root object (active scene first,
  // then persistent ones).
  Node* Find(std::string_view path) const;
  // Root objects with this tag, depth first.
  Node* FindWithTag(std::string_view tag) const;

  // --- called by nodes and components
  void RegisterComponent(Component& component);
  // False when the component was not in this engine's update list.
  bool UnregisterComponent(Component& component);
  void NotifyStopped(Component& component);
  void QueueDestroy(Object& object);

 private:
  std::unique_ptr<Node> MakeContainer(const char* name);
  void RunPhase(Phase phase);
  void UpdateComponents();
  void CompactComponents();
  void FlushDestroyed();
  void SwitchScene(const std::string& name);

  std::uint32_t m_id;
  Clock m_clock;
  bool m_inStep = false;
  bool m_switching = false;
  bool m_drawsFrames = true;

  std::vector<std::unique_ptr<System>> m_systems;
  std::map<std::type_index, std::size_t> m_serviceIndex;
  std::vector<System*> m_external;

  std::unique_ptr<Node> m_sceneRoot;
  std::unique_ptr<Node> m_persistentRoot;
  std::map<std::string, SceneBuilder> m_builders;
  std::string m_activeScene;
  std::string m_pendingScene;
  std::vector<std::function<void(const std::string&)>> m_sceneListeners;

  std::vector<Component*> m_components;  // update order; null slots are compacted after updates
  bool m_componentHoles = false;
  std::vector<Handle<Object>> m_pendingDestroy;
};

}  // namespace eng
