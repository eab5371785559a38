/*
 * Checks the parts that menu buttons need and throws a SceneFault naming the component and the
 * object when one is absent.
 */
#include "game/menus/MenuButtonParts.h"

#include "engine/core/Lookup.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

using namespace engine;
namespace game {

Text& LabelOfChild(GameObject& button, int index, const std::string& who) {
  Transform& t = button.transform();
  // Indices count from 0: a button with one child passes index 0 and fails at 1.
  if (index >= t.childCount())
    throw SceneFault(who + ": object '" + button.name() + "' has no child " +
                     std::to_string(index) + " with its label");
  return RequireComponent<Text>(t.child(index)->gameObject(), who);
}

void RequireScenePart(const Ref<GameObject>& part, const std::string& field, GameObject& owner,
                      const std::string& who) {
  if (!part) throw SceneFault(who + ": object '" + owner.name() + "' has no " + field + " set");
}

}  // namespace game
