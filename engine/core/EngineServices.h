#pragma once

namespace engine {

// The engine's static services, reset in one place. The program's start, every test
// fixture and every benchmark begin from resetAll(), so a test sees the state a
// player's run starts in; every scene's build begins from resetForSceneLoad(), so
// no scene inherits what the one before it set up.
class EngineServices {
 public:
  // As at start-up: no scenes and no routines; the clock at zero with its default
  // step, scale and longest frame; no input held and no gamepad; the default screen
  // and display settings; empty draw lists and render figures; every physics layer
  // touching every other; the generator at its start-up seed with nothing queued;
  // no quit requested; audio closed (silent) and no trace open; no logged counts.
  static void resetAll();
  // What a scene's builder starts from: every physics layer touching every other.
  static void resetForSceneLoad();
};

}  // namespace engine
