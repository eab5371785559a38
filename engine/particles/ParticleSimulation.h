#pragma once
#include "engine/core/Scene.h"

namespace engine {

class ParticleSystem;

// Steps every enabled particle system after the late update (so emitters that
// follow the camera are in place) and hands their billboards to the renderer.
class ParticleSimulation : public SceneExtension {
 public:
  explicit ParticleSimulation(Scene& scene) : scene_(scene) {}
  ~ParticleSimulation() override;
  void afterLateUpdate() override { runFrame(); }

  static void add(ParticleSystem* p);
  static void remove(ParticleSystem* p);
  static void runFrame();

 private:
  Scene& scene_;
};

}  // namespace engine
