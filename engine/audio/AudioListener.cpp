/*
 * Lists a listener with the audio service while it is enabled; the destructor removes it too,
 * which is harmless when repeated.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener);

void AudioListener::onEnable() {
  Audio::internalAdd(this);
}
void AudioListener::onDisable() {
  Audio::internalRemove(this);
}
AudioListener::~AudioListener() {
  Audio::internalRemove(this);
}

}  // namespace engine
