#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Mesh;
}

namespace game {

// Rolls its object's sheet of water: every frame each vertex's local z becomes
// a wave height read from Perlin noise that drifts with the time since load.
// The mesh is a sheet in its local x-y plane.
class OceanWaves : public engine::Behaviour {
  ENGINE_COMPONENT(OceanWaves)
 public:
  float perlinScale = 1.f;       // scene: noise cycles per local unit of the sheet
  float waveSpeed = 1.f;         // scene: noise cycles per second
  float waveHeight = 1.f;        // scene: local units from trough to crest
  engine::Mesh* mesh = nullptr;  // the object's own mesh, found on first use

  void update() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace game
