#pragma once
#include <vector>

#include "game/audio/Sound.h"

namespace content {

// The game's songs as clips. The program enables it at start-up: the songs are
// then rendered one after another on a background thread (mono, to keep the
// memory small), and the game scene starts its soundtrack player once all are
// ready. Tests leave it off, so no song is ever rendered for them.
class Soundtrack {
 public:
  static void enable();
  static bool enabled();
  static bool ready();
  // Blocks until the songs are ready (a headless run that records its sound
  // runs far ahead of the wall clock, and should hear what a player would).
  static void waitReady();
  // The songs with their clips and titles; empty until ready().
  static std::vector<game::Sound> sounds();
  // Stops the background work (program exit).
  static void shutdown();
};

}  // namespace content
