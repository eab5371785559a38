#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class SetResolution;

// The battery-saving display set-up: one frame every second display refresh at
// a target of 30 frames a second, the 3D scene drawn at the reduced size that the
// keeper on "Resolution" holds and scaled up to the window.
class FPSTarget : public engine::Behaviour {
  ENGINE_COMPONENT(FPSTarget)
 public:
  static constexpr int kTargetFrameRate = 30;  // frames per second
  static constexpr int kVSyncCount = 2;        // display refreshes per frame

  engine::Ref<game::SetResolution> SetResolution;

  void awake() override;
  // The set-up itself, for the BATTERY SAVER setting too.
  static void Apply(const game::SetResolution& keeper);
};

}  // namespace game
