/*
 * Ties a mesh and a material to an object and keeps the renderer listed in the registry while it
 * is enabled. The first call to material() replaces sharedMaterial with a private one, which also
 * takes it out of findSharedMaterial's search.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

Material& MeshRenderer::material() {
  if (!sharedMaterial) {
    sharedMaterial = Material::create(gameObject().name());
    ownsMaterial_ = true;
  } else if (!ownsMaterial_) {
    sharedMaterial = sharedMaterial->clone();
    ownsMaterial_ = true;
  }
  return *sharedMaterial;
}

MeshFilter* MeshRenderer::filter() const {
  return gameObject().getComponent<MeshFilter>();
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* f = filter();
  if (!f || !f->sharedMesh) return Bounds{transform().position(), Vec3(0.f)};
  // Uses the box stored in the mesh, so edited vertices show here only after recalculateBounds().
  return f->sharedMesh->bounds().transformed(transform().localToWorldMatrix());
}

MaterialPtr MeshRenderer::findSharedMaterial(std::string_view name) {
  // A renderer's own copy keeps the name but is no longer the shared material.
  for (const MeshRenderer* r : Registry<MeshRenderer>::all())
    if (r->sharedMaterial && !r->ownsMaterial_ && r->sharedMaterial->name() == name)
      return r->sharedMaterial;
  return nullptr;
}

void MeshRenderer::onEnable() {
  Registry<MeshRenderer>::add(this);
}
void MeshRenderer::onDisable() {
  Registry<MeshRenderer>::remove(this);
}
MeshRenderer::~MeshRenderer() {
  // Removing an absent entry does nothing, so this is harmless after onDisable; without it a
  // renderer destroyed while listed would leave a dangling pointer.
  Registry<MeshRenderer>::remove(this);
}

}  // namespace engine
