/*
 * Mixes three looping engine sounds from the speed and revs of the car the game controller
 * currently holds. start() creates the sources and sets them playing; after that update() only
 * changes their volume, pitch and pan. LayersAt() is a pure function of its two arguments, while
 * the pan is smoothed and so carries state from frame to frame.
 */
#include "game/vehicle/CarEngineAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "game/flow/GameController.h"
#include "game/vehicle/KVR_Drivetrain.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(CarEngineAudio);

void CarEngineAudio::fields(FieldVisitor& v) {
  v.field("panning", panning);
  v.field("sVelocity", sVelocity);
}

CarEngineAudio::Mix CarEngineAudio::LayersAt(float v, float rpmFraction) {
  // Each layer swells over its band of speed and falls silent at both ends.
  auto triangle = [v](float low, float peak, float high, float loudest) {
    // One half-width serves both slopes, so the peak must lie midway between low and high, and
    // must not equal low, which would divide by zero. For the first layer at 50 km/h this gives
    // (100 - 50) / 100 = 0.5, a volume of 0.125. Clamping v to the band makes the result 0 outside
    // it.
    const float halfWidth = peak - low;
    return Mathf::Lerp(0.f, loudest,
                       (halfWidth - std::abs(std::clamp(v, low, high) - peak)) / halfWidth);
  };
  Mix m;
  // The first layer takes its pitch from the revs; the other two take theirs from road speed, so
  // at 250 km/h the second plays at 0.65 + 0.5 * 0.8 = 1.05.
  m.a1 = {triangle(0.f, 100.f, 200.f, 0.25f), Mathf::Lerp(0.75f, 1.35f, rpmFraction)};
  m.a2 = {triangle(50.f, 200.f, 350.f, 0.2f),
          Mathf::Lerp(0.65f, 1.45f, (std::clamp(v, 50.f, 450.f) - 50.f) / 400.f)};
  m.a3 = {triangle(200.f, 400.f, 600.f, 0.2f),
          Mathf::Lerp(0.65f, 1.45f, (std::clamp(v, 200.f, 600.f) - 200.f) / 400.f)};
  return m;
}

void CarEngineAudio::start() {
  GameControllerScript = &RequireComponent<GameController>("GameController", "CarEngineAudio");
  engineA1Source = &makeSource(engineA1);
  engineA2Source = &makeSource(engineA2);
  engineA3Source = &makeSource(engineA3);
}

// The source goes on this same object and loops from here on, silent layers included, so a layer
// can fade in without being restarted.
AudioSource& CarEngineAudio::makeSource(AudioClipPtr clip) {
  auto* source = gameObject().addComponent<AudioSource>();
  source->clip = std::move(clip);
  source->outputAudioMixerGroup = audioMixer;
  source->loop = true;
  source->spatialBlend = 0.f;
  source->play();
  return *source;
}

void CarEngineAudio::update() {
  if (!GameControllerScript) return;
  // Between a car going and the next one spawning there is nothing to follow.
  KVR_Drivetrain* drivetrain = GameControllerScript->drivetrain.get();
  // Returning here leaves the sources at their last volume, pitch and pan.
  if (!drivetrain) return;

  const Mix mix = LayersAt(drivetrain->speed, drivetrain->engineRPM / drivetrain->maximumEngineRPM);
  smoothedSteer_ =
      Mathf::SmoothDamp(smoothedSteer_, drivetrain->inputSteerdamp, sVelocity, kPanSmoothTime);
  // The sign is flipped so that steering to the positive side moves the sound to the negative one.
  panning = -smoothedSteer_;
  const std::pair<AudioSource*, Layer> layers[] = {{engineA1Source.get(), mix.a1},
                                                   {engineA2Source.get(), mix.a2},
                                                   {engineA3Source.get(), mix.a3}};
  for (const auto& [source, layer] : layers) {
    if (!source) continue;
    source->volume = layer.volume;
    source->pitch = layer.pitch;
    source->panStereo = panning;
  }
}

}  // namespace game
