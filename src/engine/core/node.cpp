/*
 * Keeps the scene tree consistent as nodes are activated, moved, re-parented and destroyed. Each
 * node owns its children and components, while m_parent and m_engine are plain back pointers that
 * AddChild sets. World transforms are worked out from the parent chain on each call, so local
 * setters have nothing to invalidate. Activity is cached in m_activeInHierarchy and pushed down
 * from parent to child. Destroy only marks and queues a node; TeardownSubtree runs its components'
 * teardown before memory is freed.
 */
#include "engine/core/node.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace eng {

Node::Node(std::string name) : m_name(std::move(name)) {}

Node::~Node() {
  // The whole subtree tears down while it is intact: members are freed components first, so a
  // child torn down afterwards would find its parent's components gone. Already torn-down
  // components (the usual case, through Destroy or a scene unload) are skipped.
  TeardownSubtree();
}

void Node::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  UpdateActiveInHierarchy();
}

void Node::UpdateActiveInHierarchy() {
  const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
  const bool now = m_activeSelf && parentActive;
  // If the effective state is unchanged, nothing below can change either, so the walk stops. A
  // child switched off by itself hears nothing when its parent goes inactive.
  if (now == m_activeInHierarchy) return;
  // Set before the callbacks and the recursion, because the children read this flag through
  // m_parent.
  m_activeInHierarchy = now;
  // Index loops: callbacks may add components or children.
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    m_components[i]->Refresh();
    // Systems hear of every component that leaves the active hierarchy, the disabled ones too:
    // a routine started by a component that was later disabled must still stop here.
    if (!now)
      if (Engine* engine = OwningEngine()) engine->NotifyStopped(*m_components[i]);
  }
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->UpdateActiveInHierarchy();
}

void Node::StartNewLife() {
  // Returning here also leaves the whole subtree of a destroyed node with its old ids.
  if (m_destroyed) return;
  Object::StartNewLife();
  for (const auto& component : m_components)
    if (!component->IsDestroyed()) component->Object::StartNewLife();
  for (const auto& child : m_children) child->StartNewLife();
}

// Roots of a scene report no parent although m_parent points to the container. The transform
// methods follow m_parent and so include the container.
Node* Node::Parent() const { return m_parent && !m_parent->m_isContainer ? m_parent : nullptr; }

Engine* Node::OwningEngine() const {
  if (m_engine) return m_engine;
  return Engine::HasCurrent() ? &Engine::Current() : nullptr;
}

void Node::AdoptEngine(Engine* engine) {
  if (!engine || engine == m_engine) return;
  // Must be read before m_engine changes, since OwningEngine prefers m_engine.
  Engine* before = OwningEngine();
  m_engine = engine;
  // Only what the old engine really listed moves: whether a running component is listed is the
  // component's business. (With no engine before, nothing was listed anywhere.)
  if (before && before != engine)
    for (const auto& component : m_components)
      if (before->UnregisterComponent(*component)) engine->RegisterComponent(*component);
  for (const auto& child : m_children) child->AdoptEngine(engine);
}

// The child must not be null. Parent link, engine and list entry are all in place before the
// activity update, whose callbacks may look at any of them.
Node* Node::AddChild(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  raw->m_parent = this;
  raw->AdoptEngine(m_engine);
  m_children.push_back(std::move(child));
  // The child may arrive active under an inactive parent or the other way round.
  raw->UpdateActiveInHierarchy();
  return raw;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// Finds direct children only and returns null for others. The detached node keeps its engine and
// its cached activity, so moving it between two active parents triggers no activity change in
// AddChild.
std::unique_ptr<Node> Node::Detach(Node* child) {
  auto it =
      std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
  if (it == m_children.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  m_children.erase(it);
  owned->m_parent = nullptr;
  return owned;
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = m_parent; n; n = n->m_parent)
    if (n == &ancestor) return true;
  return false;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  // A cycle would make the subtree own itself and send the walks up m_parent round without end.
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    Log::Error("cannot parent " + m_name + " under itself or its own child");
    return;
  }
  if (!m_parent) {
    Log::Error("cannot re-parent " + m_name + ": it is not in a scene");
    return;
  }
  Node* target = parent;
  // A null parent means the nearest container above this node, or the engine's scene container if
  // there is none.
  if (!target) {
    target = m_parent;
    while (target && !target->m_isContainer) target = target->m_parent;
    if (!target) target = &OwningEngine()->SceneContainer();
  }
  if (target == m_parent) return;

  // World values come from the parent chain, so they have to be read before the move.
  const Vec2 worldPosition = Position();
  const float worldRotation = Rotation();
  const Vec2 worldScale = LossyScale();
  std::unique_ptr<Node> self = m_parent->Detach(this);
  target->AddChild(std::move(self));
  if (keepWorld) {
    const Node* p = Parent();
    const Vec2 parentScale = p ? p->LossyScale() : Vec2{1, 1};
    // Undoes the new parent's share: world rotation 90 under a parent at 30 gives 60, and world
    // scale 6 under scale 2 gives 3. Where the parent's scale is 0 the world scale is stored as it
    // is, to avoid dividing by zero.
    m_localRotation = worldRotation - (p ? p->Rotation() : 0.0f);
    m_localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                    parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
    SetPosition(worldPosition);
  }
}

int Node::SiblingIndex() const {
  if (!m_parent) return 0;
  const auto& siblings = m_parent->m_children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!m_parent) return;
  auto& siblings = m_parent->m_children;
  const int from = SiblingIndex();
  // The target is the position after removal: in A B C D, moving A to 2 leaves B C D and then
  // gives B C A D. Out-of-range indices go to the nearest end.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  std::unique_ptr<Node> self = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
  if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()) - 1);
}

// An empty path returns this node, and empty parts are skipped, so "A//B" equals "A/B". Inactive
// children are found too. Only the first live child of a given name is followed; a later one with
// the same name is not tried.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (const auto& child : current->m_children)
      if (child->m_name == part && !child->m_destroyed) {
        next = child.get();
        break;
      }
    current = next;
  }
  return const_cast<Node*>(current);
}

Affine Node::WorldMatrix() const {
  const Affine local = LocalMatrix();
  return m_parent ? m_parent->WorldMatrix() * local : local;
}

Vec2 Node::Position() const {
  const Affine m = WorldMatrix();
  return {m.tx, m.ty};
}

void Node::SetPosition(Vec2 world) {
  // Under a parent whose matrix cannot be inverted, the local position becomes (0,0).
  m_localPosition = m_parent ? m_parent->WorldMatrix().Inverse().Apply(world) : world;
}

// Adds up the angles without wrapping, so 350 under a parent at 20 reads 370.
float Node::Rotation() const { return m_localRotation + (m_parent ? m_parent->Rotation() : 0.0f); }

void Node::SetRotation(float worldDegrees) {
  m_localRotation = worldDegrees - (m_parent ? m_parent->Rotation() : 0.0f);
}

// Multiplies the scales axis by axis and ignores rotation, so it cannot show the skew that a
// turned child gets under an unevenly scaled parent.
Vec2 Node::LossyScale() const {
  const Vec2 parent = m_parent ? m_parent->LossyScale() : Vec2{1, 1};
  return {parent.x * m_localScale.x, parent.y * m_localScale.y};
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The component needs its node before Refresh runs. The raw pointer stays valid even if a
  // callback adds components, since growing the vector moves only the owning pointers.
  raw->m_node = this;
  m_components.push_back(std::move(component));
  raw->Refresh();
}

void Node::Destroy() {
  if (m_destroyed) return;
  // Marked at once, so Find skips the node while it waits in the queue; its children are not
  // marked here.
  m_destroyed = true;
  if (Engine* engine = OwningEngine()) engine->QueueDestroy(*this);
}

void Node::RemoveDestroyedComponents() {
  std::erase_if(m_components, [](const auto& c) { return c->m_node == nullptr; });
}

// Components of a node go before those of its children. Index loops stay valid if a teardown adds
// entries.
void Node::TeardownSubtree() {
  for (std::size_t i = 0; i < m_components.size(); ++i) m_components[i]->Teardown();
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->TeardownSubtree();
}

}  // namespace eng
