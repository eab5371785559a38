/*
 * Measures the real seconds since the previous render, counting from zero after a clock reset, and
 * passes them to Audio::update().
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::render() {
  const double now = Time::realtimeExact();
  const double elapsed = now >= lastRealtime_ ? now - lastRealtime_ : now;  // the clock was reset
  lastRealtime_ = now;
  Audio::update(elapsed);
}

}  // namespace engine
