/*
 * Finds the body a collider belongs to and passes its enable, disable, destroy, layer and shape
 * changes to the scene's PhysicsWorld. Every notice but onEnable's is dropped when findExtension()
 * returns null.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  // The nearest live body wins, starting at the collider's own object; a switched-off one is
  // passed over and the walk goes on.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* body = t->gameObject().getComponent<Rigidbody>())
      if (body->liveEnabled()) return body;
  return nullptr;
}

void Collider::onEnable() {
  scene().extension<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
  if (PhysicsWorld* world = scene().findExtension<PhysicsWorld>()) world->removeCollider(*this);
}

void Collider::onDestroy() {
  if (PhysicsWorld* world = scene().findExtension<PhysicsWorld>()) world->forgetCollider(*this);
}

void Collider::onLayerChanged() {
  if (PhysicsWorld* world = scene().findExtension<PhysicsWorld>()) world->colliderChanged(*this);
}

void Collider::markShapeChanged() {
  if (!liveEnabled()) return;
  if (PhysicsWorld* world = scene().findExtension<PhysicsWorld>()) world->colliderChanged(*this);
}

}  // namespace engine
