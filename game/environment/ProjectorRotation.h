#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Turns a projector sideways with the sun: ten times the difference between the
// y parts of the sun's and the parent's world rotations, one frame late.
class ProjectorRotation : public engine::Behaviour {
  ENGINE_COMPONENT(ProjectorRotation)
 public:
  engine::Ref<engine::GameObject> Sun;  // "Sun"
  float rotSide = 0.f;                  // degrees added to the local y angle
  float rotFront = 0.f;                 // degrees added to the local x angle; stays 0
  engine::Vec3 baseRotation{0.f};       // local Euler angles at start, degrees
  float rotDiff = 0.f;                  // the latest quaternion y difference

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace game
