#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;

// The canvases' frame work: after input, pointer events go to the widgets the
// last layout put under the pointer; after the late update every canvas lays
// its widgets out and hands their quads to the renderer. Any scene's stage
// serves every canvas, so a canvas that survives a scene load goes on.
class UiSystem : public SceneExtension {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;
  void afterInput() override;
  void afterLateUpdate() override;

  static void add(Canvas* c);
  static void remove(Canvas* c);

  // The object that would get a pointer event at `screenPoint` (pixels), or null.
  static GameObject* handlerAt(const Vec2& screenPoint);
  // Lays out and draws every canvas now (once per frame however often asked).
  static void layoutAll();
  // Sends this frame's pointer events now, for a frame whose stages do not run
  // (a paused game's overlay); once per frame however often asked.
  static void routeNow();

 private:
  bool leadsThisFrame(uint64_t& stamp);
  static void routePointer();

  Scene& scene_;
  uint64_t routedFrame_ = ~uint64_t{0};
};

}  // namespace engine
