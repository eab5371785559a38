#pragma once
#include <optional>
#include <string>

namespace engine {

// Key names as the keyboard reports them (SDL's names: "Space", "Left", "A").
class KeyNames {
 public:
  // The name the keyboard would report for `name` in any spelling SDL accepts
  // ("space" gives "Space"), or nothing for a name no key has.
  static std::optional<std::string> canonical(const std::string& name);
};

}  // namespace engine
