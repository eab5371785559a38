#include "content/scenes/SampleScene.h"

#include <memory>

#include "content/cars/ChaseCamera.h"
#include "content/cars/PlayerCarSpawn.h"
#include "content/music/SoundtrackStarter.h"
#include "content/pickups/CassetteTemplates.h"
#include "content/props/CoastScenery.h"
#include "content/props/PropTemplates.h"
#include "content/road/RoadBuilder.h"
#include "content/scenes/GameControllerObject.h"
#include "content/scenes/NightEnvironment.h"
#include "content/scenes/TimeOfDayObject.h"
#include "content/sound/SceneSounds.h"
#include "content/ui/MenuPanels.h"
#include "content/ui/SampleHud.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/CollisionMatrix.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"
#include "game/world/DestroyScene.h"
#include "game/world/ObjectPooling.h"

namespace content {
namespace {

constexpr float kMusicLiftDb = 10.f;  // decibels on the music bus

using engine::GameObject;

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
  auto policeGroup = mixer->addGroup("Police", effects);
  mixer->exposeParameter("Volume", effects);

  s.createObject("ScoreKeeper").addComponent<game::ScoreKeeping>();

  game::GameController& controller = buildGameController(s, mixer, effects);

  buildPlayerCarSpawn(s, engineGroup, effects);

  // Cassettes and bursts are made once, here, and handed out in turn during play.
  // The pickups play at twice a source's level; their group keeps them under the music.
  auto pickups = mixer->addGroup("Pickups", effects);
  pickups->setVolumeDb(-9.f);
  auto* pooler = s.createObject("ObjectPooler").addComponent<game::ObjectPooling>();
  pooler->pools = gamePools(pickups);
  for (auto& pool : props::propPools()) pooler->pools.push_back(std::move(pool));

  buildRoadBuilder(s, trafficGroup, policeGroup);
  buildChaseCamera(s);
  buildCoastScenery(s);
  GameObject& hud = buildSampleHud(s, effects);
  buildMenuPanels(s, mixer);
  controller.DownButtons = hud.transform().find("DownButtons")
                               ? &hud.transform().find("DownButtons")->gameObject()
                               : nullptr;

  // The road and the car are cleared away a while after the results come up.
  if (engine::Transform* results = hud.transform().find("BlackScreen/ResultsPanel"))
    results->gameObject().addComponent<game::DestroyScene>();

  addSceneSounds(s, effects, engineGroup);
  s.createObject("SoundtrackStarter").addComponent<SoundtrackStarter>()->musicGroup = music;
  // Last, so that a seed lays the same road and picks the same car with the
  // cycle as without it: its starting point is drawn after theirs.
  buildTimeOfDay(s);
}

}  // namespace content
