/*
 * Ties the siren's volume to the alpha of the black screen image, recomputed each frame. awake
 * mutes the source so that it is silent until start has found the image and update runs.
 */
#include "game/traffic/SirenVolume.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(SirenVolume);

namespace {
const char* kWho = "SirenVolume";
}

void SirenVolume::awake() {
  sound = gameObject().getComponent<AudioSource>();
  if (sound) sound->volume = 0.f;
}

void SirenVolume::start() {
  if (!sound)
    throw SceneFault(std::string(kWho) + ": '" + gameObject().name() + "' has no AudioSource");
  image = &RequireComponent<RawImage>("BlackScreen", kWho);
}

void SirenVolume::update() {
  AudioSource* siren = sound.get();
  const RawImage* black = image.get();
  // An alpha of 0.25 gives 0.75 * 0.2 = 0.15.
  if (siren && black) siren->volume = (1.f - black->color.a) * kFullVolume;
}

}  // namespace game
