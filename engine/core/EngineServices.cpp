/*
 * Returns the engine's static state to its start-up values through each service's own reset or
 * close call. The full reset includes the smaller one for scene loads, so both leave the physics
 * layers alike.
 */
#include "engine/core/EngineServices.h"

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderStats.h"

namespace engine {

void EngineServices::resetAll() {
  // The scenes go first: their objects' last callbacks may still use the others.
  SceneManager::shutdown();
  // Clears routines that are left once the scenes are gone, before the clock they wait on is
  // reset.
  Routines::clear();
  Time::reset();
  Input::reset();
  Screen::reset();
  DrawLists::clear();
  RenderStats::lastFrame() = RenderStats{};
  RenderScale::reset();
  FrameStats::reset();
  resetForSceneLoad();
  Random::reset();
  Application::resetQuit();
  Application::setHeadless(false);
  Application::resetReplayRequest();
  Application::setReplay(false);
  Audio::close();
  Trace::close();
  // Comes last, so that counts raised by the steps above are cleared too.
  Log::resetCounts();
}

void EngineServices::resetForSceneLoad() {
  PhysicsLayers::reset();
}

}  // namespace engine
