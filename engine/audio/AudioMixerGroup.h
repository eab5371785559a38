#pragma once
#include <memory>
#include <string>

namespace engine {

// One bus of a mixer. Its level multiplies the levels of the groups above it.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
      : name_(std::move(name)), parent_(std::move(parent)) {}

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

  float volumeDb() const { return volumeDb_; }  // decibels, -80 (silent) .. 20
  void setVolumeDb(float db) { volumeDb_ = db; }
  // Linear gain of this group and every group above it.
  float gain() const;

 private:
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  float volumeDb_ = 0.f;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

}  // namespace engine
