#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class RawImage;
}

namespace game {

// The intro's black full-screen image: its clip fades `colorAlpha`, and after
// three seconds it loads the game scene in the background.
class IntroBlackScreen : public engine::Behaviour {
  ENGINE_COMPONENT(IntroBlackScreen)
 public:
  static constexpr const char* kGameScene = "KVR_SampleScene";

  float colorAlpha = 1.f;  // animated: the image's alpha, 0..1
  engine::Ref<engine::RawImage> RawImage;

  void awake() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  engine::Routine LoadGame();
};

}  // namespace game
