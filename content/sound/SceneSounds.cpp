/*
 * Fills a scene with named sound objects, each holding an audio source whose clip is looked up by
 * name. One helper builds the object and hands back its source, so the caller can attach more
 * components to the same object. The car engine takes another path: its component is given three
 * clips and a mixer group directly, without going through the helper.
 */
#include "content/sound/SceneSounds.h"

#include <string>

#include "content/scenes/SceneClips.h"
#include "content/sound/GameClips.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/audio/AmbientSound.h"
#include "game/vehicle/CarEngineAudio.h"

namespace content {
namespace {

engine::AudioSource& sound(engine::Scene& s, const std::string& name, const std::string& clip,
                           engine::AudioMixerGroupPtr group, bool loop = false,
                           float volume = 1.f) {
  engine::GameObject& o = s.createObject(name);
  auto* src = o.addComponent<engine::AudioSource>();
  src->clip = gameClip(clip);
  src->outputAudioMixerGroup = std::move(group);
  src->loop = loop;
  // Only looped sources start by themselves; a one-shot stays silent until it is told to play.
  src->playOnAwake = loop;
  src->volume = volume;
  return *src;
}

}  // namespace

void addSceneSounds(engine::Scene& s, const engine::AudioMixerGroupPtr& effects,
                    const engine::AudioMixerGroupPtr& engineGroup) {
  sound(s, "TurboInit", "turboStart", effects);
  sound(s, "GameOver", "gameOver", effects);
  // Looped at volume 0, so it runs unheard until its volume is raised.
  sound(s, "CarTireBrake", "tyreSqueal", effects, /*loop=*/true, 0.f);
  sound(s, "CarEngineDriveAway", "driveAway", effects);
  sound(s, "CameraShutter", "cameraShutter", effects);
  sound(s, "Blip", "countdownBlip", effects);
  engine::AudioSource& ambience = sound(s, "AmbientSound", "ambience", effects, /*loop=*/true, 0.f);
  ambience.gameObject().addComponent<game::AmbientSound>();
  addAmbienceStates(*ambience.gameObject().addComponent<engine::Animator>());
  // The engine as the player hears it; the game-over sequence removes it.
  auto* engineSound = s.createObject("CarEngine").addComponent<game::CarEngineAudio>();
  engineSound->engineA1 = gameClip("engineA1");
  engineSound->engineA2 = gameClip("engineA2");
  engineSound->engineA3 = gameClip("engineA3");
  engineSound->audioMixer = engineGroup;
}

}  // namespace content
