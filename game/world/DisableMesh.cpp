/*
 * Switches off the mesh renderer on its own object at start; an object without one is left alone.
 */
#include "game/world/DisableMesh.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DisableMesh);

void DisableMesh::start() {
  if (auto* mesh = gameObject().getComponent<engine::MeshRenderer>()) mesh->setEnabled(false);
}

}  // namespace game
