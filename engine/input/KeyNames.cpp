/*
 * Normalizes a key name by looking up its SDL keycode and reading that code's name back.
 */
#include "engine/input/KeyNames.h"

#include <SDL_keyboard.h>

namespace engine {

std::optional<std::string> KeyNames::canonical(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
  if (code == SDLK_UNKNOWN) return std::nullopt;
  return std::string(SDL_GetKeyName(code));
}

}  // namespace engine
