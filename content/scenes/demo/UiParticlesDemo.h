#pragma once
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct UiParticlesDemo {
  engine::GameObject* canvas = nullptr;     // "UiDemoCanvas"
  engine::GameObject* title = nullptr;      // the text line
  engine::GameObject* particles = nullptr;  // "UiDemoSparks"
};

// Adds a HUD line with the note signs ("♪♫  NIGHT DRIVE ...") on a canvas of
// its own, and a fountain of neon sparks at `sparksAt` (world metres).
UiParticlesDemo addUiParticlesDemo(engine::Scene& scene,
                                   const engine::Vec3& sparksAt = {0.f, 1.5f, 12.f});

}  // namespace content
