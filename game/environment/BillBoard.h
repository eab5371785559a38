#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

// Keeps its object facing the camera's plane after every frame's moves.
class BillBoard : public engine::Behaviour {
  ENGINE_COMPONENT(BillBoard)
 public:
  // Which of the camera's directions the object's up follows.
  enum class Axis { up = 0, down = 1, left = 2, right = 3, forward = 4, back = 5 };

  engine::Ref<engine::Camera> referenceCamera;  // the main camera unless the scene sets one
  bool reverseFace = false;                     // scene: face along the camera's forward instead
  Axis axis = Axis::up;                         // scene

  void awake() override;
  void lateUpdate() override;
  void fields(engine::FieldVisitor& v) override { v.field("reverseFace", reverseFace); }

  static engine::Vec3 GetAxis(Axis refAxis);
};

}  // namespace game
