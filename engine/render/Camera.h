#pragma once
#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

// A perspective camera looking along its object's forward (+z). Its maths uses the
// render size of Screen, so it works the same headless (from --size) and in a
// window. Screen points are pixels with the origin at the bottom left; viewport
// points are 0..1 across the screen with z the distance in front of the camera.
class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float fieldOfView = 60.f;     // degrees, vertical
  float nearClipPlane = 0.3f;   // metres
  float farClipPlane = 1000.f;  // metres
  float depth = 0.f;            // cameras draw in rising depth; later ones over earlier
  Color backgroundColor{0.f, 0.f, 0.f, 1.f};  // where no sky is drawn

  // The enabled camera on an active object tagged "MainCamera" (else the first
  // enabled camera), or null.
  static Camera* main();

  float aspect() const;
  Mat4 viewMatrix() const;        // world to the camera's GL eye space
  Mat4 projectionMatrix() const;  // eye space to clip space

  Vec3 worldToViewportPoint(const Vec3& world) const;
  Vec3 worldToScreenPoint(const Vec3& world) const;
  Vec3 viewportToWorldPoint(const Vec3& viewport) const;
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  Vec3 screenToViewportPoint(const Vec3& screen) const;
  Vec3 viewportToScreenPoint(const Vec3& viewport) const;
  // The ray from the near plane through the screen point (x, y; z is ignored).
  Ray screenPointToRay(const Vec3& screen) const;
  Ray viewportPointToRay(const Vec3& viewport) const;

  void fields(FieldVisitor& v) override {
    v.field("fieldOfView", fieldOfView);
    v.field("nearClipPlane", nearClipPlane);
    v.field("farClipPlane", farClipPlane);
    v.field("depth", depth);
    v.field("backgroundColor", backgroundColor);
  }
  void onEnable() override;
  void onDisable() override;
  ~Camera() override;

 private:
  // The direction, in camera space, through a viewport point at unit depth.
  Vec3 cameraSpaceDirection(float vx, float vy) const;
};

}  // namespace engine
