#pragma once
// Sets a component's field by its name, as the animator and the watch entries
// reach fields: for tests that stage a state of the game without changing its rules.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace testing_support {

// Sets the int field `name` of `c` to `value`; false when it has no such field.
inline bool setIntField(engine::Component& c, const std::string& name, int value) {
  struct Setter : engine::FieldVisitor {
    const std::string& name;
    int value;
    bool found = false;
    Setter(const std::string& n, int v) : name(n), value(v) {}
    void field(const char* n, int& v) override {
      if (name == n) {
        v = value;
        found = true;
      }
    }
  } setter(name, value);
  c.fields(setter);
  return setter.found;
}

}  // namespace testing_support
