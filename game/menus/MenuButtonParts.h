#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The text on child `index` of a menu button, or a scene fault naming `who`.
engine::Text& LabelOfChild(engine::GameObject& button, int index, const std::string& who);

// A scene-set partner of `owner` that must be there, or a scene fault naming it.
void RequireScenePart(const engine::Ref<engine::GameObject>& part, const std::string& field,
                      engine::GameObject& owner, const std::string& who);

}  // namespace game
