/*
 * Reshapes the mesh on its object every frame, setting each vertex's height from noise at its x
 * and z; whatever height the mesh was built with is lost.
 */
#include "content/scenes/demo/DemoWaves.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Noise.h"

namespace content {

ENGINE_REGISTER_COMPONENT(DemoWaves);

void DemoWaves::update() {
  auto* filter = gameObject().getComponent<engine::MeshFilter>();
  if (!filter) return;
  engine::Mesh& mesh = filter->mesh();
  mesh.markDynamic();
  const float t = engine::Time::timeSinceLevelLoad() * waveSpeed;
  // Adding time to both noise coordinates slides the pattern diagonally toward -x and -z, at 0.25
  // / 0.02 = 12.5 metres per second on each axis by default.
  for (engine::Vec3& p : mesh.vertices)
    p.y = (engine::Noise::perlin(t + p.x * waveScale, t + p.z * waveScale) - 0.5f) * waveHeight;
  mesh.recalculateNormals();
}

}  // namespace content
