/*
 * Sets up the camera that follows the car: first a rig with named anchor points under it, then the
 * camera object with its animator, listener and a particle child. The anchors are empty objects
 * that carry just a name and a local position.
 */
#include "content/cars/ChaseCamera.h"

#include <utility>

#include "content/scenes/SceneClips.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "game/vehicle/CameraRig.h"
#include "game/vehicle/KVR_Camera.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// The chase camera's anchors ride on the rig, which trails the car's position
// and heading; positions are metres in the rig's frame (car forward is +z).
void buildCameraRig(engine::Scene& s) {
  GameObject& rig = s.createObject("CameraRig");
  rig.addComponent<game::CameraRig>();
  // Negative z is behind the car: MainCam sits 19 m back and 6.2 m up, while CrashCam stands 38 m
  // ahead.
  const std::pair<const char*, Vec3> anchors[] = {
      {"MidLook", {0.f, 1.2f, 14.f}},         {"LeftLook", {-4.f, 1.2f, 14.f}},
      {"RightLook", {4.f, 1.2f, 14.f}},       {"MainCam", {0.f, 6.2f, -19.f}},
      {"LeftTurnCam", {-2.5f, 6.2f, -18.f}},  {"RightTurnCam", {2.5f, 6.2f, -18.f}},
      {"TurboCam", {0.f, 5.f, -15.f}},        {"CrashCam", {7.f, 8.f, 38.f}},
      {"CrashLook", {0.f, 0.6f, 0.f}},        {"StartCam", {3.f, 3.f, -9.f}},
      {"StartCamIntro", {4.6f, 1.25f, 6.4f}}, {"StartLook", {0.f, 0.75f, 0.3f}},
  };
  for (auto [name, local] : anchors) {
    GameObject& a = s.createObject(name, &rig.transform());
    a.transform().setLocalPosition(local);
  }
}

void buildCarCamera(engine::Scene& s) {
  GameObject& cam = s.createObject("CarCamera");
  cam.setTag("MainCamera");
  auto* camera = cam.addComponent<engine::Camera>();
  camera->fieldOfView = 65.f;
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 1400.f;
  cam.addComponent<game::KVR_Camera>();
  addChaseCameraStates(*cam.addComponent<engine::Animator>());
  cam.addComponent<engine::AudioListener>();

  // Speed streaks rush at the camera from a ring ahead of it.
  GameObject& streaks = s.createObject("SpeedParticle", &cam.transform());
  streaks.transform().setLocalPosition(Vec3(0.f, 0.f, 60.f));
  // The quarter turn lays the streaks' local +y along the camera's -z, so the +y force below
  // drives them back towards the lens.
  streaks.transform().setLocalEulerAngles(Vec3(-90.f, 0.f, 0.f));
  auto* ps = streaks.addComponent<engine::ParticleSystem>();
  ps->main.startLifetime = 0.35f;
  ps->main.startSpeed = 0.f;
  ps->main.startSize = 0.12f;
  ps->main.startColor = Color(0.8f, 0.9f, 1.f, 0.55f);
  ps->main.maxParticles = 600;
  ps->main.simulationSpace = engine::SimulationSpace::Local;
  // No particles come out over time until something raises this rate.
  ps->emission.rateOverTime = 0.f;
  ps->shape.angle = 0.f;
  ps->shape.radius = 14.f;
  ps->forceOverLifetime.enabled = true;
  // Taken as an acceleration, 400 over the 0.35 s lifetime brings a particle from rest to 140 m/s
  // and carries it 24.5 m, so it ends well before the camera 60 m away.
  ps->forceOverLifetime.force = Vec3(0.f, 400.f, 0.f);
  ps->renderer.stretched = true;
  ps->renderer.velocityScale = 0.04f;
}

}  // namespace

void buildChaseCamera(engine::Scene& s) {
  buildCameraRig(s);
  buildCarCamera(s);
}

}  // namespace content
