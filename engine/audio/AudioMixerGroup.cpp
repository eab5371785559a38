/*
 * Multiplies linear gains up the parent chain: -20 dB under a -20 dB parent gives 0.01.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

float AudioMixerGroup::gain() const {
  float g = AudioMixer::decibelsToGain(volumeDb_);
  for (const AudioMixerGroup* p = parent_.get(); p; p = p->parent_.get())
    g *= AudioMixer::decibelsToGain(p->volumeDb_);
  return g;
}

}  // namespace engine
