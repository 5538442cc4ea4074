#pragma once
// Implemented by components on pooled objects that must reset their own fields: the pool calls
// OnSpawn after the object is placed and activated, and OnRecycle before it is parked. Components
// are found on the pooled node and all its children, inactive ones included.
namespace eng {

class Poolable {
 public:
  virtual ~Poolable() = default;
  virtual void OnSpawn() {}
  virtual void OnRecycle() {}
};

}  // namespace eng
