#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// A tree of groups under "Master", with parameters exposed by name that set a
// group's level in decibels (the game's "Volume").
class AudioMixer {
 public:
  static constexpr float kMinDecibels = -80.f;  // dB; at or below this a group is silent
  static constexpr float kMaxDecibels = 20.f;   // dB

  explicit AudioMixer(std::string name);

  const std::string& name() const { return name_; }
  const AudioMixerGroupPtr& master() const { return master_; }
  // A new group under `parent` (the master when null).
  AudioMixerGroupPtr addGroup(const std::string& name, AudioMixerGroupPtr parent = nullptr);
  AudioMixerGroupPtr findGroup(const std::string& name) const;

  void exposeParameter(const std::string& parameter, AudioMixerGroupPtr group);
  // Sets an exposed level in dB, limited to -80..20 (minus infinity, the level
  // of a slider at 0, is silence). Unknown names and NaN are refused with a
  // warning and change nothing.
  bool setFloat(const std::string& parameter, float decibels);
  bool getFloat(const std::string& parameter, float& decibels) const;

  static float decibelsToGain(float decibels);

 private:
  std::string name_;
  AudioMixerGroupPtr master_;
  std::vector<AudioMixerGroupPtr> groups_;
  std::map<std::string, AudioMixerGroupPtr> exposed_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

}  // namespace engine
