#pragma once
// Object pools by name, for the active scene. A pool builds copies of one template (a factory
// fills a fresh node's subtree) and parks them, inactive, under a hidden "[Pools]" root of the
// scene. Spawning takes a parked copy (building one more, with a log line, when none is left),
// puts it under the given parent and resets what a fresh copy would have: its name (the pool's),
// local position, rotation and scale (the template's), and activity. Recycling parks it again
// after stopping every tween, routine and delayed call on it and its children.
//
// Every spawn starts a new life of the same Node: handles to it, its components and its children
// taken in an earlier life read null, so a stale reference cannot act on the object's next use.
// Code that wants the object again asks its pool. Pooled objects are never freed while the scene
// lives (unless game code destroys one); the pools belong to the scene and are cleared when it
// unloads.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"
#include "engine/pool/poolable.hpp"

namespace eng {

class PoolSystem : public System {
 public:
  using Builder = std::function<void(Node& root)>;

  explicit PoolSystem(Engine& engine) : m_engine(engine) {}

  // Builds `size` copies at once. False (and a log line) for a name already in use.
  bool CreatePool(std::string name, int size, Builder build);
  bool HasPool(std::string_view name) const;
  // nullptr (and a log line) for an unknown pool. A null parent is the scene's root.
  Node* Spawn(std::string_view name, Node* parent = nullptr);
  Node* Spawn(std::string_view name, Node* parent, Vec2 localPosition);
  // Parks a pooled object (again is a no-op); an object that is not pooled is destroyed instead,
  // with a warning. False when it was not pooled.
  bool Recycle(Node& node);
  bool IsPooled(const Node& node) const;
  bool IsParked(const Node& node) const;
  int ParkedCount(std::string_view name) const;
  int BuiltCount(std::string_view name) const;

  void OnSceneUnload() override;

 private:
  struct Pool {
    std::string name;
    Builder build;
    std::vector<Handle<Node>> parked;
    int built = 0;
    bool hasTemplate = false;
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
  };
  struct Member {
    std::size_t pool;
    bool parked;
  };
  Node& Holder();
  Node* Build(Pool& pool, std::size_t index);
  const Pool* FindPool(std::string_view name) const;

  Engine& m_engine;
  std::vector<Pool> m_pools;
  std::map<std::string, std::size_t, std::less<>> m_byName;
  std::unordered_map<std::uint64_t, Member> m_members;  // by node id, of the node's current life
  Handle<Node> m_holder;
};

// --- the facade game code uses (on Engine::Current())
PoolSystem& Pools();
Node* Spawn(std::string_view name, Node* parent = nullptr);
bool Recycle(Node& node);

}  // namespace eng
