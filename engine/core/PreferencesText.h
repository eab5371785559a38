#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The preferences file's text read into values. The file is one flat JSON object of
// numbers; a value that is not a usable number (a string, a nested value, NaN, an
// integer beyond 32 bits) costs only its own key, so one bad entry written by hand
// does not lose the others.
struct PreferencesText {
  using Value = std::variant<int, float>;

  bool readable = true;  // false: not an object at all (empty, truncated, not JSON)
  std::string problem;   // why it was not readable
  std::map<std::string, Value> values;
  std::vector<std::string> rejected;  // "'key' (why)" for each value left out

  static PreferencesText parse(const std::string& text);
};

}  // namespace engine
