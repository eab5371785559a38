#pragma once

namespace engine {

// Whole-program requests the game may make.
class Application {
 public:
  static void quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void resetQuit() { quitRequested_ = false; }
  // Asks the program to play the last run back once this frame is over.
  static void requestReplay() { replayRequested_ = true; }
  static bool replayRequested() { return replayRequested_; }
  static void resetReplayRequest() { replayRequested_ = false; }
  // A recorded run is being played back: nothing the game does may be stored.
  static bool isReplay() { return replay_; }
  static void setReplay(bool on) { replay_ = on; }
  static bool isHeadless() { return headless_; }
  static void setHeadless(bool on) { headless_ = on; }

 private:
  static inline bool quitRequested_ = false;
  static inline bool headless_ = false;
  static inline bool replayRequested_ = false;
  static inline bool replay_ = false;
};

}  // namespace engine
