/*
 * Maps class names to factories and answers questions about classes by building a throwaway
 * instance. Registration normally happens while static objects are initialised, before the
 * program's main code asks for names.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {
namespace {

// A function-local map is built at its first use, so registrations from other source files work in
// whatever order they run.
std::map<std::string, ComponentRegistry::Factory>& factories() {
  static std::map<std::string, ComponentRegistry::Factory> f;
  return f;
}

// Records names only and leaves the values untouched.
class NameCollector : public FieldVisitor {
 public:
  std::vector<std::string> names;
  void field(const char* n, float&) override { names.emplace_back(n); }
  void field(const char* n, int&) override { names.emplace_back(n); }
  void field(const char* n, bool&) override { names.emplace_back(n); }
  void field(const char* n, std::string&) override { names.emplace_back(n); }
  void field(const char* n, Vec2&) override { names.emplace_back(n); }
  void field(const char* n, Vec3&) override { names.emplace_back(n); }
  void field(const char* n, Vec4&) override { names.emplace_back(n); }
};

}  // namespace

// A repeated name replaces the earlier factory. The result exists so that a static constant can
// trigger the registration.
bool ComponentRegistry::addFactory(const std::string& name, Factory factory) {
  factories()[name] = std::move(factory);
  return true;
}

bool ComponentRegistry::has(const std::string& name) { return factories().count(name) != 0; }

std::vector<std::string> ComponentRegistry::fieldNames(const std::string& className) {
  auto it = factories().find(className);
  if (it == factories().end()) return {};
  std::unique_ptr<Component> probe = it->second();
  NameCollector c;
  probe->fields(c);
  return c.names;
}

std::vector<std::string> ComponentRegistry::classNames() {
  std::vector<std::string> out;
  for (auto& [name, _] : factories()) out.push_back(name);
  return out;
}

}  // namespace engine
