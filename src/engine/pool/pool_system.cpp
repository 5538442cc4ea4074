/*
 * Keeps built node trees for reuse: each pool holds handles to its parked copies, and a map from
 * node id to pool and parked flag tells whose copy a node is. Spawn takes a parked copy or builds
 * one, gives it a new id, restores the template pose and activates it; Recycle runs the hooks,
 * deactivates it, stops its work and parks it. Pools are addressed by index, since a builder may
 * add pools and so move the vector's elements.
 */
#include "engine/pool/pool_system.hpp"

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/tween_system.hpp"

namespace eng {
namespace {

void StopRoutinesAndCalls(RoutineSystem& routines, Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    routines.StopAll(*node.ComponentAt(i));
    routines.CancelInvoke(*node.ComponentAt(i));
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) StopRoutinesAndCalls(routines, *node.Child(i));
}

std::vector<Poolable*> PoolablesOf(Node& root) {
  std::vector<Component*> components;
  root.GetComponentsInChildren<Component>(components, true);
  std::vector<Poolable*> hooks;
  for (Component* c : components)
    if (auto* hook = dynamic_cast<Poolable*>(c)) hooks.push_back(hook);
  return hooks;
}

// Whatever ran on the object's last outing must not reach into its next one.
void StopEverythingOn(Engine& engine, Node& root) {
  if (TweenSystem* tweens = engine.FindService<TweenSystem>()) tweens->KillTweensInSubtree(root);
  if (RoutineSystem* routines = engine.FindService<RoutineSystem>()) StopRoutinesAndCalls(*routines, root);
}

}  // namespace

Node& PoolSystem::Holder() {
  if (Node* holder = m_holder.Get()) return *holder;
  Node* holder = m_engine.CreateNode("[Pools]");
  // New copies are not switched off themselves: sitting under an inactive root keeps them out of
  // play until Spawn.
  holder->SetActive(false);
  m_holder = holder->GetHandle();
  return *holder;
}

const PoolSystem::Pool* PoolSystem::FindPool(std::string_view name) const {
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : &m_pools[it->second];
}

bool PoolSystem::HasPool(std::string_view name) const { return FindPool(name) != nullptr; }

Node* PoolSystem::Build(Pool& pool, std::size_t index) {
  Node* root = Holder().CreateChild(pool.name);
  if (pool.build) pool.build(*root);
  Pool& same = m_pools[index];  // the builder may have made other pools
  // The first copy's pose, as the builder left it, becomes the template; with a size of 0 that
  // happens on the first Spawn.
  if (!same.hasTemplate) {
    same.hasTemplate = true;
    same.position = root->LocalPosition();
    same.rotation = root->LocalRotation();
    same.scale = root->LocalScale();
  }
  ++same.built;
  // Counts as parked although no list holds it yet: CreatePool then adds the handle, while Spawn
  // replaces this entry.
  m_members[root->Id()] = Member{index, true};
  return root;
}

bool PoolSystem::CreatePool(std::string name, int size, Builder build) {
  if (HasPool(name)) {
    Log::Error("a pool named " + name + " already exists");
    return false;
  }
  const std::size_t index = m_pools.size();
  // Copies the name, so it has to come before the move below.
  m_byName.emplace(name, index);
  m_pools.push_back(Pool{std::move(name), std::move(build), {}, 0, false, {}, 0.0f, {1.0f, 1.0f}});
  for (int i = 0; i < size; ++i) {
    Node* copy = Build(m_pools[index], index);
    m_pools[index].parked.push_back(copy->GetHandle());
  }
  return true;
}

Node* PoolSystem::Spawn(std::string_view name, Node* parent) {
  auto it = m_byName.find(name);
  if (it == m_byName.end()) {
    Log::Error("no pool named " + std::string(name));
    return nullptr;
  }
  const std::size_t index = it->second;
  Node* node = nullptr;
  // Takes the copy parked last. A handle to a freed node gives null, and the loop goes on to the
  // next one.
  while (!node && !m_pools[index].parked.empty()) {
    node = m_pools[index].parked.back().Get();
    m_pools[index].parked.pop_back();
    // Game code destroyed this parked copy: it is gone, or goes at the end of the step.
    if (node && node->IsDestroyed()) {
      m_members.erase(node->Id());
      node = nullptr;
    }
  }
  if (!node) {
    node = Build(m_pools[index], index);
    Log::Info("pool " + m_pools[index].name + " grew to " + std::to_string(m_pools[index].built));
  }
  // StartNewLife changes the id, so the entry under the old one goes first and a new one is made
  // after.
  m_members.erase(node->Id());
  node->StartNewLife();
  m_members[node->Id()] = Member{index, false};
  const Pool& pool = m_pools[index];
  if (parent && parent->IsDestroyed()) {
    Log::Warning("spawning " + pool.name + " under a destroyed parent: placed at the scene root");
    parent = nullptr;
  }
  node->SetParent(parent, false);  // null: out of the holder to the scene's root
  node->SetName(pool.name);
  node->SetLocalPosition(pool.position);
  node->SetLocalRotation(pool.rotation);
  node->SetLocalScale(pool.scale);
  node->SetActive(true);
  for (Poolable* hook : PoolablesOf(*node)) hook->OnSpawn();
  return node;
}

Node* PoolSystem::Spawn(std::string_view name, Node* parent, Vec2 localPosition) {
  Node* node = Spawn(name, parent);
  if (node) node->SetLocalPosition(localPosition);
  return node;
}

bool PoolSystem::Recycle(Node& node) {
  auto it = m_members.find(node.Id());
  if (it == m_members.end()) {
    Log::Warning("recycling " + node.Name() + ", which is not pooled: destroyed instead");
    node.Destroy();
    return false;
  }
  if (it->second.parked) return true;
  const std::size_t index = it->second.pool;
  // Set before the hooks, so that an OnRecycle that recycles its own node again returns above and
  // the handle is not parked twice. The iterator is not used past this line, as a hook may spawn
  // and rehash the map.
  it->second.parked = true;
  for (Poolable* hook : PoolablesOf(node)) hook->OnRecycle();
  node.SetActive(false);
  node.SetParent(&Holder(), false);
  // Comes after the hooks, so tweens and routines they started are stopped too.
  StopEverythingOn(m_engine, node);
  m_pools[index].parked.push_back(node.GetHandle());
  return true;
}

bool PoolSystem::IsPooled(const Node& node) const { return m_members.count(node.Id()) != 0; }

bool PoolSystem::IsParked(const Node& node) const {
  auto it = m_members.find(node.Id());
  return it != m_members.end() && it->second.parked;
}

int PoolSystem::ParkedCount(std::string_view name) const {
  const Pool* pool = FindPool(name);
  if (!pool) return 0;
  int count = 0;
  // Copies already freed no longer count here, while the built total is not lowered for them.
  for (const Handle<Node>& h : pool->parked) count += h.Get() ? 1 : 0;
  return count;
}

int PoolSystem::BuiltCount(std::string_view name) const {
  const Pool* pool = FindPool(name);
  return pool ? pool->built : 0;
}

void PoolSystem::OnSceneUnload() {
  // The copies are freed with the scene that holds them.
  m_pools.clear();
  m_byName.clear();
  m_members.clear();
  // The next Holder call then makes a root in the new scene, where the old pool names are free
  // again.
  m_holder.Reset();
}

PoolSystem& Pools() { return Engine::Current().Service<PoolSystem>(); }
Node* Spawn(std::string_view name, Node* parent) { return Pools().Spawn(name, parent); }
bool Recycle(Node& node) { return Pools().Recycle(node); }

}  // namespace eng
