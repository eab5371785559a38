#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene. Without an active one the audio service listens from
// the object tagged "MainCamera", or else from Audio::setListenerPose.
class AudioListener : public Component {
  ENGINE_COMPONENT(AudioListener)
 public:
  void onEnable() override;
  void onDisable() override;
  ~AudioListener() override;
};

}  // namespace engine
