#include "content/props/CoastScenery.h"

#include "content/props/PropMaterials.h"
#include "content/props/PropMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/AttachToCamera.h"
#include "game/environment/BGAttach.h"
#include "game/environment/OceanWaves.h"

namespace content {

namespace {

constexpr float kSeaSize = 2600.f;   // metres a side: out past the fog
constexpr int kSeaCells = 72;        // squares a side
constexpr float kSwell = 0.006f;     // noise cycles per metre: long swells
constexpr float kSwellSpeed = 0.1f;  // noise cycles per second
constexpr float kSwellHeight = 5.f;  // metres from trough to crest

}  // namespace

void buildCoastScenery(engine::Scene& s) {
  engine::GameObject& sea = s.createObject("Sea");
  sea.addComponent<engine::MeshFilter>()->sharedMesh = PropMeshes::seaSheet(kSeaSize, kSeaCells);
  auto* water = sea.addComponent<engine::MeshRenderer>();
  water->sharedMaterial = materials::seaWater();
  water->castShadows = false;
  auto* waves = sea.addComponent<game::OceanWaves>();
  waves->perlinScale = kSwell;
  waves->waveSpeed = kSwellSpeed;
  waves->waveHeight = kSwellHeight;
  sea.addComponent<game::AttachToCamera>();

  // The ring of hills and towers is centred on the camera: the rider keeps it at
  // a fixed offset, so the mesh carries the offset back.
  const engine::Quat turn = engine::QuatMath::Euler(game::BGAttach::kTurn);
  const engine::Vec3 centre = glm::inverse(turn) * (-game::BGAttach::kOffset);
  engine::GameObject& far = s.createObject("Silhouettes");
  far.addComponent<engine::MeshFilter>()->sharedMesh = PropMeshes::silhouettes(centre);
  auto* r = far.addComponent<engine::MeshRenderer>();
  r->sharedMaterial = materials::silhouette();
  r->castShadows = false;
  r->receiveShadows = false;
  far.addComponent<game::BGAttach>();
}

}  // namespace content
