#pragma once
// A scene object: a named, tagged, layered node of the scene tree with a 2D transform
// (position, rotation about z in degrees, scale) and components. A parent owns its children.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace eng {

class Engine;

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  // --- identity
  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int Layer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }
  Handle<Node> GetHandle() const { return Handle<Node>(this); }

  // --- activity
  bool ActiveSelf() const { return m_activeSelf; }
  bool ActiveInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  // --- hierarchy
  Node* Parent() const;
  // Takes ownership; the child's local transform is kept as it is.
  Node* AddChild(std::unique_ptr<Node> child);
  Node* CreateChild(std::string name);
  // Moves this node under `parent` (nullptr: a root of its current scene container). With
  // keepWorld the world position, rotation and scale stay as they were.
  void SetParent(Node* parent, bool keepWorld = true);
  // Removes the child from this node and hands ownership to the caller.
  std::unique_ptr<Node> Detach(Node* child);
  std::size_t ChildCount() const { return m_children.size(); }
  Node* Child(std::size_t index) const { return m_children[index].get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Node& ancestor) const;
  // Follows a "/"-separated path of child names ("TopBar/Target/Image"); nullptr when absent.
  Node* Find(std::string_view path) const;

  // --- transform
  Vec2 LocalPosition() const { return m_localPosition; }
  void SetLocalPosition(Vec2 p) { m_localPosition = p; }
  float LocalRotation() const { return m_localRotation; }
  void SetLocalRotation(float degrees) { m_localRotation = degrees; }
  Vec2 LocalScale() const { return m_localScale; }
  void SetLocalScale(Vec2 s) { m_localScale = s; }
  void SetLocalScale(float s) { m_localScale = {s, s}; }

  Affine LocalMatrix() const { return Affine::TRS(m_localPosition, m_localRotation, m_localScale); }
  Affine WorldMatrix() const;
  Vec2 Position() const;
  void SetPosition(Vec2 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 LossyScale() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
  void Translate(Vec2 delta) { m_localPosition += delta; }

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  // Depth first, this node first; inactive nodes are searched only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    for (const auto& child : m_children) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->Parent())
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  std::size_t ComponentCount() const { return m_components.size(); }
  Component* ComponentAt(std::size_t i) const { return m_components[i].get(); }

  // The engine whose scene holds this node (set when it joins a tree of that engine), or the
  // current one for a node in no scene yet; null when there is neither. Its components register
  // with this engine and its systems hear of them, whichever engine is current.
  Engine* OwningEngine() const;

  // --- lifetime
  // Deferred to the end of the current step; the node and its subtree are gone after it.
  void Destroy();
  bool IsDestroyed() const { return m_destroyed; }

  // Gives the node, its components and its whole subtree new ids, so that every Handle to them
  // taken so far reads null: a pool calls it on each spawn of a pooled object. Parts already
  // destroyed keep their ids, so their pending destruction still finds them.
  void StartNewLife();

 private:
  friend class Engine;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  // Moves the subtree to `engine`, taking its running components along.
  void AdoptEngine(Engine* engine);
  void UpdateActiveInHierarchy();
  void RemoveDestroyedComponents();
  // Calls OnDisable/OnDestroy for the whole subtree before it is freed.
  void TeardownSubtree();

  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroyed = false;
  bool m_isContainer = false;  // the invisible holder of a scene's root objects
  Node* m_parent = nullptr;
  Engine* m_engine = nullptr;
  std::vector<std::unique_ptr<Node>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  Vec2 m_localPosition;
  float m_localRotation = 0.0f;
  Vec2 m_localScale{1.0f, 1.0f};
};

}  // namespace eng
