/*
 * Gives an object its private mesh on first request, copied from sharedMesh or created empty;
 * later calls skip the copy.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter);

Mesh& MeshFilter::mesh() {
  if (!sharedMesh) {
    sharedMesh = Mesh::create(gameObject().name());
    ownsMesh_ = true;
  } else if (!ownsMesh_) {
    sharedMesh = std::make_shared<Mesh>(*sharedMesh);
    sharedMesh->markChanged();
    ownsMesh_ = true;
  }
  return *sharedMesh;
}

}  // namespace engine
