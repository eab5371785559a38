#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light source. A directional light shines along its object's forward; the
// scene's sun (RenderSettings) is the one that casts the shadow map.
class Light : public Component {
  ENGINE_COMPONENT(Light)
 public:
  LightType type = LightType::Point;
  Color color{1.f};
  float intensity = 1.f;   // multiplier of colour
  float range = 10.f;      // metres, point and spot lights
  float spotAngle = 30.f;  // degrees, full cone of a spot light
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.f;  // 0 no darkening .. 1 full shadow

  void fields(FieldVisitor& v) override {
    v.field("color", color);
    v.field("intensity", intensity);
    v.field("range", range);
    v.field("spotAngle", spotAngle);
    v.field("shadowStrength", shadowStrength);
  }
  void onEnable() override;
  void onDisable() override;
  ~Light() override;
};

}  // namespace engine
