#include "content/scenes/SampleScene.h"

#include <string>

#include "content/scenes/SceneClips.h"
#include "content/sound/GameClips.h"
#include "content/sound/SceneSounds.h"
#include "content/cars/PlayerRoster.h"
#include "content/effects/CarEffects.h"
#include "content/ui/MenuPanels.h"
#include "content/ui/SampleHud.h"
#include "content/scenes/NightEnvironment.h"
#include "content/music/SoundtrackStarter.h"
#include "content/pickups/CassetteTemplates.h"
#include "content/road/HighwaySegments.h"
#include "content/traffic/TrafficCars.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/audio/AmbientSound.h"
#include "game/flow/CarSpawning.h"
#include "game/flow/CollisionMatrix.h"
#include "game/flow/GameController.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/Button3Mesh.h"
#include "game/vehicle/CameraRig.h"
#include "game/vehicle/CarEngineAudio.h"
#include "game/vehicle/KVR_Camera.h"
#include "game/world/DestroyScene.h"
#include "game/world/ObjectPooling.h"
#include "game/world/RoadBuilding.h"

namespace content {
namespace {

constexpr float kMusicLiftDb = 10.f;  // decibels on the music bus

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// The player's cars as the roster makes them, each also carrying what it needs
// against the traffic.
std::vector<engine::Template> playerCarsAgainstTraffic(engine::AudioMixerGroupPtr engineGroup,
                                                       const engine::AudioMixerGroupPtr& effects) {
  std::vector<engine::Template> cars = playerRoster(std::move(engineGroup));
  for (engine::Template& t : cars)
    t.build = [inner = t.build, effects](engine::Scene& s) -> GameObject& {
      GameObject& car = inner(s);
      equipAgainstTraffic(s, car, effects);
      return car;
    };
  return cars;
}

// The chase camera's anchors ride on the rig, which trails the car's position
// and heading; positions are metres in the rig's frame (car forward is +z).
void buildCameraRig(engine::Scene& s) {
  GameObject& rig = s.createObject("CameraRig");
  rig.addComponent<game::CameraRig>();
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

void buildChaseCamera(engine::Scene& s) {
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
  streaks.transform().setLocalEulerAngles(Vec3(-90.f, 0.f, 0.f));
  auto* ps = streaks.addComponent<engine::ParticleSystem>();
  ps->main.startLifetime = 0.35f;
  ps->main.startSpeed = 0.f;
  ps->main.startSize = 0.12f;
  ps->main.startColor = Color(0.8f, 0.9f, 1.f, 0.55f);
  ps->main.maxParticles = 600;
  ps->main.simulationSpace = engine::SimulationSpace::Local;
  ps->emission.rateOverTime = 0.f;
  ps->shape.angle = 0.f;
  ps->shape.radius = 14.f;
  ps->forceOverLifetime.enabled = true;
  ps->forceOverLifetime.force = Vec3(0.f, 400.f, 0.f);
  ps->renderer.stretched = true;
  ps->renderer.velocityScale = 0.04f;
}

}  // namespace

void buildSampleScene(engine::Scene& s) {
  game::CollisionMatrix::apply();
  buildNightEnvironment(s);

  auto mixer = std::make_shared<engine::AudioMixer>("GameMixer");
  auto effects = mixer->addGroup("Effects");
  auto music = mixer->addGroup("Music");
  // The songs play at most at 0.15 (the soundtrack's cap); lifted here so that at
  // the default sliders they carry over the engine at full speed.
  music->setVolumeDb(kMusicLiftDb);
  // The sound slider sets the effects level, so every sound but the music
  // sits under it.
  auto engineGroup = mixer->addGroup("Engine", effects);
  auto trafficGroup = mixer->addGroup("Traffic", effects);
  mixer->addGroup("Police", effects);
  mixer->exposeParameter("Volume", effects);

  s.createObject("ScoreKeeper").addComponent<game::ScoreKeeping>();

  GameObject& controllerObject = s.createObject("GameController");
  auto* gc = controllerObject.addComponent<game::GameController>();
  addControllerStates(*controllerObject.addComponent<engine::Animator>());
  gc->audioMixer = mixer;
  gc->CarClickTarget = carClickTarget();
  gc->BigText = bigTextTemplate();
  gc->SmallTextA = smallTextTemplate();
  gc->CentralTextA = centralTextTemplate(0);
  gc->CentralTextB = centralTextTemplate(1);
  gc->CentralTextC = centralTextTemplate(2);
  gc->TurboInitFlash = turboFlashTemplate();
  gc->ElectroAura = electroAuraTemplate(effects);
  auto* tap = controllerObject.addComponent<game::Button3Mesh>();
  tap->IgnoreMe = ~game::layers::bit(game::layers::kTapTarget);

  s.createObject("CarSpawn").addComponent<game::CarSpawning>()->Cars =
      playerCarsAgainstTraffic(engineGroup, effects);

  // Cassettes and bursts are made once, here, and handed out in turn during play.
  // The pickups play at twice a source's level; their group keeps them under the music.
  auto pickups = mixer->addGroup("Pickups", effects);
  pickups->setVolumeDb(-9.f);
  s.createObject("ObjectPooler").addComponent<game::ObjectPooling>()->pools = gamePools(pickups);

  auto* road = s.createObject("RoadBuilder").addComponent<game::RoadBuilding>();
  const LaneCars traffic = laneCars(trafficGroup);
  for (int type = 0; type < game::RoadBuilding::kSegmentTypes; ++type)
    road->roadParts.push_back(highwaySegment(type, traffic));
  road->roadStart.push_back(startPiece(0));

  buildCameraRig(s);
  buildChaseCamera(s);
  GameObject& hud = buildSampleHud(s, effects);
  buildMenuPanels(s, mixer);
  gc->DownButtons = hud.transform().find("DownButtons")
                        ? &hud.transform().find("DownButtons")->gameObject()
                        : nullptr;

  // The road and the car are cleared away a while after the results come up.
  if (engine::Transform* results = hud.transform().find("BlackScreen/ResultsPanel"))
    results->gameObject().addComponent<game::DestroyScene>();

  addSceneSounds(s, effects, engineGroup);
  s.createObject("SoundtrackStarter").addComponent<SoundtrackStarter>()->musicGroup = music;
}

}  // namespace content
