/*
 * Destroys its own object when a traffic car body enters whose parent carries the same tag as this
 * object's parent. The lane is thus read from the two parents, not from the colliding objects
 * themselves.
 */
#include "game/traffic/CarSpawnControl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Collider.h"
#include "game/flow/LayersAndTags.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(CarSpawnControl);

namespace {
const std::string& parentTag(const GameObject& o) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  const Transform* parent = o.transform().parent();
  return parent ? parent->gameObject().tag() : none;
}
std::string parentName(const GameObject& o) {
  const Transform* parent = o.transform().parent();
  return parent ? parent->gameObject().name() : "(no parent)";
}
}  // namespace

void CarSpawnControl::onTriggerEnter(Collider& other) {
  const GameObject& body = other.gameObject();
  if (body.name() != names::kTrafficCarBody) return;
  if (parentTag(body) != parentTag(gameObject())) return;
  Log::info(parentName(gameObject()) + " DESTROYED BY " + gameObject().name());
  engine::Destroy(&gameObject());
}

}  // namespace game
