/*
 * Builds a tiny scene whose marker is turned every frame by its own component.
 */
#include "content/scenes/PlaceholderScene.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace content {

ENGINE_REGISTER_COMPONENT(Spinner);

// Scaling by frame time keeps the speed independent of frame rate: at 45 degrees per second, a
// turn takes 8 seconds.
void Spinner::update() {
  angle += degreesPerSecond * engine::Time::deltaTime();
  transform().setLocalEulerAngles({0.f, angle, 0.f});
}

void buildPlaceholderScene(engine::Scene& scene) {
  scene.createObject("Ground");
  engine::GameObject& marker = scene.createObject("Marker");
  marker.transform().setPosition({0.f, 1.f, 10.f});
  marker.addComponent<Spinner>();
}

}  // namespace content
