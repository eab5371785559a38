#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Casts its material's light along its object's forward onto lit surfaces in
// its frustum: the pools of street lamps and headlights. The strength is the
// material's "_Color" times its float "_IntenceVal".
class Projector : public Component {
  ENGINE_COMPONENT(Projector)
 public:
  MaterialPtr material;
  float fieldOfView = 60.f;    // degrees, vertical
  float aspectRatio = 1.f;     // width / height of the frustum
  float nearClipPlane = 0.1f;  // metres
  float farClipPlane = 20.f;   // metres
  // A pool that falls on the road and whatever stands on it (a street lamp's, a
  // cassette's glow): drawn once over what lies under it after the opaque surfaces, at
  // the cost of the pixels it covers, instead of in the program of every lit surface
  // it reaches. Moving lights that sweep glossy paint (headlights, light bars) keep it
  // false: the surfaces' own programs light them more exactly.
  bool staticLight = false;
  // Where a static light's volume ends, metres along its axis (0: at farClipPlane):
  // just past the ground it shines on, so that the decal covers only the pixels it can
  // light. The light's falloff still runs to farClipPlane.
  float volumeEnd = 0.f;

  Mat4 viewProjection() const;  // world to the projector's clip space
  float strength() const;       // "_IntenceVal", 0 without a material

  void fields(FieldVisitor& v) override {
    v.field("fieldOfView", fieldOfView);
    v.field("aspectRatio", aspectRatio);
    v.field("nearClipPlane", nearClipPlane);
    v.field("farClipPlane", farClipPlane);
  }
  void onEnable() override;
  void onDisable() override;
  ~Projector() override;
};

}  // namespace engine
