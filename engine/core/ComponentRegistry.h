#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Every component class by name, so that names given from outside (--watch,
// animation clips) can be checked before any such component exists.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  static bool add() {
    return addFactory(T::kTypeName, [] { return std::make_unique<T>(); });
  }
  static bool addFactory(const std::string& name, Factory factory);
  static bool has(const std::string& name);
  // The names of the fields a fresh instance of the class lists.
  static std::vector<std::string> fieldNames(const std::string& className);
  static std::vector<std::string> classNames();
};

// Registers a component class at start-up: ENGINE_REGISTER_COMPONENT(GameController);
#define ENGINE_REGISTER_COMPONENT(ClassName) \
  static const bool kRegistered_##ClassName = ::engine::ComponentRegistry::add<ClassName>()

}  // namespace engine
