/*
 * Takes a private copy of the object's mesh on the first update and from then on rewrites the
 * height of its vertices every frame.
 */
#include "game/environment/OceanWaves.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Noise.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(OceanWaves);

void OceanWaves::fields(FieldVisitor& v) {
  v.field("perlinScale", perlinScale);
  v.field("waveSpeed", waveSpeed);
  v.field("waveHeight", waveHeight);
}

void OceanWaves::update() {
  if (!mesh) {
    auto* filter = gameObject().getComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh)
      throw SceneFault("OceanWaves: object '" + gameObject().name() + "' has no mesh to move");
    mesh = &filter->mesh();  // its own copy: other holders of the sheet stay flat
    mesh->markDynamic();
  }
  const float drift = Time::timeSinceLevelLoad() * waveSpeed;
  // Noise around 0.5 leaves a vertex at height 0, and a noise of 0.75 with waveHeight 2 gives 0.5.
  // Local x and y are read but not written, so each vertex keeps its place in the noise field.
  for (Vec3& p : mesh->vertices)
    p.z = (Noise::perlin(drift + p.x * perlinScale, drift + p.y * perlinScale) - 0.5f) * waveHeight;
  mesh->markChanged();
}

}  // namespace game
