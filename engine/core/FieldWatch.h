#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One --watch entry: "Class.field" (the first active component of that class)
// or "Object/Class.field" (that component on the active object of that name).
// Transform.position/eulerAngles/up/forward and GameObject.activeSelf work too.
struct WatchEntry {
  std::string text;
  std::string objectName;  // empty: any object
  std::string className;
  std::string fieldName;
};

class FieldWatch {
 public:
  // Parses "A.b,C/D.e"; on error returns nullopt and sets `error`.
  static std::optional<std::vector<WatchEntry>> parse(const std::string& list, std::string& error);
  // The entry's current value: numbers, booleans and strings as they are,
  // vectors as arrays, and null when no object or component matches now.
  static nlohmann::json sample(const WatchEntry& entry);
  // Sets the entry's number or flag (a float, int or bool field; an int takes the
  // value rounded); false when no object or component matches now or the field is
  // of another kind.
  static bool assign(const WatchEntry& entry, double value);
};

}  // namespace engine
