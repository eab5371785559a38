#pragma once
#include <cassert>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to a game object or component. It reads null once its
// target is destroyed (at the end of the frame of the Destroy call), so
// "if the partner still exists" is simply `if (ref)`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) handle_ = static_cast<const Object*>(target)->handle();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return static_cast<T*>(Object::resolve(handle_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "Ref used after its target was destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  operator T*() const { return get(); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void reset() { handle_ = {}; }

 private:
  ObjectHandle handle_;
};

}  // namespace engine
