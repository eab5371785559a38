/*
 * Crossfades two looping engine sounds by the throttle and pitches both by the engine speed.
 * start() looks up the drivetrain and inputs on this object and creates one child object per loop;
 * update() then only adjusts the running sources.
 */
#include "game/vehicle/KVR_Audio.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/vehicle/KVR_Inputs.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(KVR_Audio);

void KVR_Audio::fields(FieldVisitor& v) {
  v.field("minimumVolume", minimumVolume);
  v.field("maximumVolume", maximumVolume);
  v.field("minimumPitch", minimumPitch);
  v.field("maximumPitch", maximumPitch);
}

void KVR_Audio::start() {
  drivetrain = gameObject().getComponent<KVR_Drivetrain>();
  inputs = gameObject().getComponent<KVR_Inputs>();
  engineOnSource = &makeSource("Engine On AudioSource", engineOn);
  engineOffSource = &makeSource("Engine Off AudioSource", engineOff);
}

// A child at zero offset moves with the car, so the fully spatial sound comes from the car's
// position.
AudioSource& KVR_Audio::makeSource(const char* name, AudioClipPtr clip) {
  GameObject& child = scene().createObject(name, &transform());
  child.transform().setLocalPosition(Vec3(0.f));
  auto* source = child.addComponent<AudioSource>();
  source->clip = std::move(clip);
  source->outputAudioMixerGroup = audioMixer;
  source->loop = true;
  source->spatialBlend = 1.f;
  source->play();
  return *source;
}

void KVR_Audio::update() {
  // The lookups in start() may find nothing; the component then switches itself off at its first
  // update.
  if (!drivetrain || !inputs) {
    setEnabled(false);
    return;
  }
  const float gas = inputs->gas;
  const float pitch =
      Mathf::Lerp(minimumPitch, maximumPitch, drivetrain->engineRPM / drivetrain->maximumEngineRPM);
  if (engineOnSource) {
    // With the default volumes, no throttle gives 0.1 loaded and 1 coasting, half throttle 0.55
    // and 0.5, and full throttle 1 and 0. Only the loaded loop keeps a minimum volume.
    engineOnSource->volume = Mathf::Lerp(minimumVolume, maximumVolume, gas);
    engineOnSource->pitch = pitch;
  }
  if (engineOffSource) {
    engineOffSource->volume = Mathf::Lerp(maximumVolume, 0.f, gas);
    // Both loops share one pitch so that they stay in tune during the crossfade.
    engineOffSource->pitch = pitch;
  }
}

}  // namespace game
