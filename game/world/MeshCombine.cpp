#include "game/world/MeshCombine.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(MeshCombine);

void MeshCombine::start() {
  GameObject& self = gameObject();
  auto* own = self.getComponent<MeshFilter>();
  if (!own || !self.getComponent<MeshRenderer>())
    throw SceneFault("MeshCombine: object '" + self.name() +
                     "' has no MeshFilter and MeshRenderer");
  std::vector<MeshFilter*> holders = self.getComponentsInChildren<MeshFilter>();
  // The pieces are baked into this object's frame: drawn through its own
  // transform, the merged mesh stands where the pieces stood, wherever the group is.
  const Mat4 toGroup = transform().worldToLocalMatrix();
  std::vector<CombineInstance> parts;
  std::vector<GameObject*> switchedOff;
  parts.reserve(holders.size());
  for (MeshFilter* f : holders) {
    parts.push_back({f->sharedMesh, toGroup * f->transform().localToWorldMatrix()});
    f->gameObject().setActive(false);
    switchedOff.push_back(&f->gameObject());
  }
  MeshPtr combined = Mesh::create(self.name() + " combined");
  if (combined->combineMeshes(parts)) {
    own->sharedMesh = combined;
  } else {
    // Too big or broken to merge: the pieces are drawn one by one, as before.
    Log::warning("MeshCombine: '" + self.name() + "' keeps its pieces separate");
    for (GameObject* o : switchedOff) o->setActive(true);
  }
  self.setActive(true);
}

}  // namespace game
