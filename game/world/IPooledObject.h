#pragma once

namespace game {

// A pooled object that resets itself each time the pool hands it out. The pool
// calls it only on a component of the handed-out object itself, not of its children.
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void OnObjectSpawn() = 0;
};

}  // namespace game
