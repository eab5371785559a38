#pragma once
#include "engine/core/Behaviour.h"

namespace content {

// Rolls its object's grid mesh (a sheet in local x-z) with Perlin noise every frame.
class DemoWaves : public engine::Behaviour {
  ENGINE_COMPONENT(DemoWaves)
 public:
  float waveScale = 0.02f;  // noise cycles per metre
  float waveSpeed = 0.25f;  // noise cycles per second
  float waveHeight = 1.6f;  // metres from trough to crest

  void update() override;
  void fields(engine::FieldVisitor& v) override {
    v.field("waveScale", waveScale);
    v.field("waveSpeed", waveSpeed);
    v.field("waveHeight", waveHeight);
  }
};

}  // namespace content
