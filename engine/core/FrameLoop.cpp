/*
 * Drives one frame by calling the registered systems and the scenes stage by stage, with each
 * stage wrapped in guarded. Once a SceneFault is caught, the remaining stages of that frame and
 * all later frames do nothing, and the caller learns of it through faulted().
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

void FrameLoop::removeSystem(EngineSystem* system) { std::erase(systems_, system); }

// SceneFault has to be caught before std::exception, its base class, or it would be logged as an
// ordinary error and the game would run on. Other standard exceptions cost only the rest of the
// call that threw.
template <class Fn>
void FrameLoop::guarded(const char* stage, Fn&& fn) {
  if (faulted_) return;
  try {
    fn();
  } catch (const SceneFault& fault) {
    faulted_ = true;
    faultMessage_ = fault.what();
    Log::error(fault.what());
  } catch (const std::exception& e) {
    Log::error(std::string(stage) + ": " + e.what());
  }
}

void FrameLoop::frame(double rawDelta) {
  if (faulted_) return;
  Time::beginFrame(rawDelta);
  for (EngineSystem* s : systems_) guarded("input", [&] { s->input(); });
  guarded("input", [] { SceneManager::forEachScene([](Scene& s) { s.runAfterInput(); }); });
  guarded("start", [] { SceneManager::forEachScene([](Scene& s) { s.runStart(); }); });
  const int steps = Time::takeFixedSteps();
  const float dt = Time::fixedDeltaTime();
  for (int i = 0; i < steps; ++i) {
    Time::setInFixedStep(true);
    guarded("fixed update",
            [&] { SceneManager::forEachScene([&](Scene& s) { s.runFixedUpdate(dt); }); });
    // Reached even when the step threw a standard exception, since guarded swallows it; the flag
    // therefore does not leak into update.
    Time::setInFixedStep(false);
  }
  guarded("update", [] { SceneManager::forEachScene([](Scene& s) { s.runUpdate(); }); });
  guarded("routines", [] { Routines::resumeDue(); });
  guarded("animate", [] { SceneManager::forEachScene([](Scene& s) { s.runAnimate(); }); });
  guarded("late update",
          [] { SceneManager::forEachScene([](Scene& s) { s.runLateUpdate(); }); });
  for (EngineSystem* s : systems_) guarded("render", [&] { s->render(); });
  guarded("destroy", [] { SceneManager::forEachScene([](Scene& s) { s.flushDestroyed(); }); });
  guarded("scene load", [] { SceneManager::endOfFrame(); });
  for (EngineSystem* s : systems_) guarded("end of frame", [&] { s->endFrame(); });
}

void FrameLoop::pausedFrame() {
  if (faulted_) return;
  Time::beginPausedFrame();
  for (EngineSystem* s : systems_) guarded("input", [&] { s->input(); });
  for (EngineSystem* s : systems_) guarded("render", [&] { s->render(); });
}

}  // namespace engine
