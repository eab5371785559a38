#pragma once
#include <cstdint>

namespace engine {

// Identity of anything a Ref<T> can point to. Each live object holds a slot in
// one table; a slot's generation changes when its object goes, so stale
// references read null instead of dangling.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectHandle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle handle() const { return handle_; }

  // The object behind a handle, or null once it has been destroyed.
  static Object* resolve(ObjectHandle h);

 private:
  ObjectHandle handle_;
};

}  // namespace engine
