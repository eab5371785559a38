#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Random drift: the object swings out to a random point and turn and back to its
// start within each `animDur`, then picks new ends.
class Wiggle : public engine::Behaviour {
  ENGINE_COMPONENT(Wiggle)
 public:
  float animDur = 1.f;      // scene: seconds of scaled time per excursion
  float posRange = 2.f;     // scene: metres the end point may lie from the start on each axis
  bool noZMove = true;      // scene: the end point's world z is 0
  float rotRange = 1.f;     // scene: degrees the end turn may differ on each axis
  bool lockRotToZ = false;  // scene: the end turn has no x or y angle
  float startTime = 0.f;    // seconds, when the current excursion began
  engine::Vec3 startPos{0.f};
  engine::Vec3 endPos{0.f};
  engine::Vec3 startRot{0.f};  // world Euler angles, degrees
  engine::Vec3 endRot{0.f};

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  void PickNewEnds();
};

}  // namespace game
