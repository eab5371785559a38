#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace game {

class GameController;
class KVR_Drivetrain;

// The chase camera on "CarCamera": it flies between anchor points that ride on
// the camera rig, widens its view with speed, banks in handbrake turns, narrows
// in slow motion and wiggles a little.
class KVR_Camera : public engine::Behaviour {
  ENGINE_COMPONENT(KVR_Camera)
 public:
  engine::Ref<engine::GameObject> playerCar;  // the followed car
  engine::Ref<KVR_Drivetrain> drivetrain;
  float distance = 20.f;    // metres; how far ahead demo cars appear
  float fov = 15.f;         // degrees, the speed view before smoothing
  float fovextra = 0.f;     // each unit narrows the view by 0.5 and pitches down by 1 degree
  float fovdampened = 15.f;  // degrees
  engine::Vec3 lookAtVector{0.f};
  engine::Vec3 steerVector{0.f};
  engine::Vec3 lookDiff{0.f};
  engine::Vec3 lookDiffDamp{0.f};
  engine::Vec3 camDiff{0.f};
  engine::Vec3 camDiffDamp{0.f};
  engine::Vec3 camVector{0.f};
  engine::Vec3 steerVectorCam{0.f};
  float currentRotationAngleZ = 0.f;  // degrees
  float xVelocity = 0.f;
  float zVelocity = 0.f;
  float wigVelocity = 0.f;
  engine::Vec3 mVelocity{0.f};
  engine::Vec3 nVelocity{0.f};
  engine::Vec3 uVelocity{0.f};
  engine::Vec3 rVelocity{0.f};
  float WiggleSpeed = 0.5f;
  float WiggleAmp = 0.3f;  // degrees
  float WiggleDamp = 0.f;
  engine::Ref<engine::GameObject> MainCar;
  engine::Ref<engine::GameObject> LeftLook, RightLook, MidLook;
  engine::Ref<engine::GameObject> MainCam, LeftTurnCam, RightTurnCam;
  engine::Ref<engine::GameObject> StartCam, StartCamIntro, StartLook;
  engine::Ref<engine::GameObject> CrashCam, CrashLook;
  engine::Ref<engine::GameObject> TurboCam;
  engine::Ref<engine::Camera> Cam;
  engine::Ref<engine::Animator> CameraAnim;
  engine::Ref<game::GameController> GameControllerScript;
  float camStartAnim = 0.f;       // animated: 0 the start view, 1 the chase view
  float camStartAnimIntro = 0.f;  // animated: 0 the intro start point, 1 no offset
  float extraWiggle = 0.f;        // animated
  float timer = 0.f;
  float actualfov = 0.f;  // degrees
  engine::Vec3 wheretobe{0.f};
  engine::Vec3 wheretobeExtra{0.f};
  engine::Vec3 wheretolook{0.f};
  float lookAtHeight = 1.f;  // metres; seeds the look vectors

  void start() override;
  void lateUpdate() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace game
