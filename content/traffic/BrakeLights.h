#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}
namespace game {
class KVR_Drivetrain;
}

namespace content {

// Lights a traffic car's brake lamps while its driver has the brake on.
class BrakeLights : public engine::Behaviour {
  ENGINE_COMPONENT(BrakeLights)
 public:
  engine::Ref<game::KVR_Drivetrain> drivetrain;
  engine::Ref<engine::MeshRenderer> lamps;
  engine::MaterialPtr off, on;

  void lateUpdate() override;
};

}  // namespace content
