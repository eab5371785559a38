#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class RawImage;
}  // namespace engine

namespace game {

// A siren that fades with the screen: silent behind the black screen, at its
// full level when the picture is clear.
class SirenVolume : public engine::Behaviour {
  ENGINE_COMPONENT(SirenVolume)
 public:
  static constexpr float kFullVolume = 0.2f;

  engine::Ref<engine::RawImage> image;     // the full-screen fade "BlackScreen"
  engine::Ref<engine::AudioSource> sound;  // the siren on this object

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace game
