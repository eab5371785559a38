#include "content/scenes/TestTrackScene.h"

#include <algorithm>
#include <cstdint>

#include "content/cars/CarBuilder.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "game/flow/CollisionMatrix.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"

namespace content {

ENGINE_REGISTER_COMPONENT(TestTrackPilot);

void TestTrackPilot::update() {
  if (auto* d = gameObject().getComponent<game::KVR_Drivetrain>()) d->inputGas = gas;
}

namespace {

constexpr float kRunUp = 50.f;        // metres of road behind the start line
constexpr float kTileLength = 500.f;  // metres per road tile and rail piece

void addBox(engine::Scene& scene, const char* name, const engine::Vec3& centre,
            const engine::Vec3& size) {
  engine::GameObject& o = scene.createObject(name);
  o.transform().setPosition(centre);
  o.addComponent<engine::BoxCollider>()->size = size;
}

}  // namespace

void buildTestTrackScene(engine::Scene& scene) {
  // The track has no HUD, menu or road builder: the score keeper only holds the
  // turbo stock and the controller only the game state, so neither runs.
  game::CollisionMatrix::apply();
  auto* keeper = scene.createObject("ScoreKeeper").addComponent<game::ScoreKeeping>();
  keeper->setEnabled(false);
  auto* controller = scene.createObject("GameController").addComponent<game::GameController>();
  controller->MainGameState = game::states::kPlaying;
  controller->setEnabled(false);

  // The road is one triangle mesh (ray casts against it are exact); the rails are
  // boxes of a moderate length, since very long boxes make contact tests imprecise.
  engine::GameObject& road = scene.createObject("Road");
  auto* surface = road.addComponent<engine::MeshCollider>();
  const float roadHalfWidth = kTrackHalfWidth + 1.f;
  for (float z = -kRunUp; z < kTrackLength; z += kTileLength) {
    const auto base = static_cast<uint32_t>(surface->vertices.size());
    const float z1 = std::min(z + kTileLength, kTrackLength);
    surface->vertices.insert(surface->vertices.end(), {{-roadHalfWidth, 0.f, z},
                                                       {roadHalfWidth, 0.f, z},
                                                       {-roadHalfWidth, 0.f, z1},
                                                       {roadHalfWidth, 0.f, z1}});
    surface->indices.insert(surface->indices.end(),
                            {base, base + 2, base + 1, base + 1, base + 2, base + 3});
  }
  // The rails are walls of triangles too: one face each, with no seams to catch on.
  for (float side : {-1.f, 1.f}) {
    engine::GameObject& rail = scene.createObject(side < 0.f ? "GuardRailLeft" : "GuardRailRight");
    auto* wall = rail.addComponent<engine::MeshCollider>();
    const float x = side * kTrackHalfWidth;
    for (float z = -kRunUp; z < kTrackLength; z += kTileLength) {
      const auto base = static_cast<uint32_t>(wall->vertices.size());
      const float z1 = std::min(z + kTileLength, kTrackLength);
      wall->vertices.insert(wall->vertices.end(),
                            {{x, 0.f, z}, {x, kRailHeight, z}, {x, 0.f, z1}, {x, kRailHeight, z1}});
      wall->indices.insert(wall->indices.end(),
                           {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    }
  }
  addBox(scene, "EndWall", {0.f, 2.f, kTrackLength + 1.f}, {2.f * kTrackHalfWidth, 4.f, 2.f});

  engine::GameObject& car = buildCar(scene);
  car.addComponent<TestTrackPilot>();
}

}  // namespace content
