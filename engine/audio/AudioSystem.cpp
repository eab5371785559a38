#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::render() {
  Audio::update(Time::unscaledDeltaTime());
}

}  // namespace engine
