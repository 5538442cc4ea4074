#pragma once
// Identity for scene objects: every Object has a slot in one registry, and a Handle (slot index +
// generation; zero is null) reads null once the object is gone, or once it starts a new life (a
// pooled object spawned again). Keep a Handle, not a pointer, whenever a reference may outlive
// its object across steps. The registry is the process's, so no two engines share an id.
#include <cstdint>
#include <vector>

namespace eng {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Index and generation packed as in a Handle; never zero for a live object.
  std::uint64_t Id() const { return m_id; }

  // The live object with this id, or nullptr.
  static Object* Resolve(std::uint64_t id);

 private:
  friend class Node;
  // Keeps the slot and moves to its next generation: every Handle taken so far reads null.
  void StartNewLife();

  std::uint64_t m_id;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(const T* object) : m_id(object ? object->Id() : 0) {}

  T* Get() const { return m_id ? static_cast<T*>(Object::Resolve(m_id)) : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }
  std::uint64_t Id() const { return m_id; }
  void Reset() { m_id = 0; }
  bool operator==(const Handle&) const = default;

 private:
  std::uint64_t m_id = 0;
};

}  // namespace eng
