/*
 * Builds a tree of groups rooted at the master and maps exposed parameter names to the group whose
 * level they set. Null parents and null groups fall back to the master. setFloat limits a level
 * before storing it, and decibelsToGain turns levels into the factors that groups multiply.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer(std::string name)
    : name_(std::move(name)), master_(std::make_shared<AudioMixerGroup>("Master", nullptr)) {
  groups_.push_back(master_);
}

AudioMixerGroupPtr AudioMixer::addGroup(const std::string& name, AudioMixerGroupPtr parent) {
  auto g = std::make_shared<AudioMixerGroup>(name, parent ? std::move(parent) : master_);
  groups_.push_back(g);
  return g;
}

// Names need not be unique; the group added first is returned.
AudioMixerGroupPtr AudioMixer::findGroup(const std::string& name) const {
  for (const auto& g : groups_)
    if (g->name() == name) return g;
  return nullptr;
}

void AudioMixer::exposeParameter(const std::string& parameter, AudioMixerGroupPtr group) {
  exposed_[parameter] = group ? std::move(group) : master_;
}

bool AudioMixer::setFloat(const std::string& parameter, float decibels) {
  auto it = exposed_.find(parameter);
  if (it == exposed_.end()) {
    Log::warning("audio mixer '" + name_ + "' has no exposed parameter '" + parameter + "'");
    return false;
  }
  // Tested before the clamp, because std::clamp hands NaN back unchanged.
  if (std::isnan(decibels)) {
    Log::warning("audio mixer '" + name_ + "': '" + parameter +
                 "' set to NaN dB; keeping the previous level");
    return false;
  }
  it->second->setVolumeDb(std::clamp(decibels, kMinDecibels, kMaxDecibels));
  return true;
}

bool AudioMixer::getFloat(const std::string& parameter, float& decibels) const {
  auto it = exposed_.find(parameter);
  if (it == exposed_.end()) return false;
  decibels = it->second->volumeDb();
  return true;
}

float AudioMixer::decibelsToGain(float decibels) {
  // Written as a negated test so that NaN also ends up silent.
  if (!(decibels > kMinDecibels)) return 0.f;
  // -20 dB gives 0.1, 0 dB gives 1 and 20 dB gives 10.
  return std::pow(10.f, std::min(decibels, kMaxDecibels) / 20.f);
}

}  // namespace engine
