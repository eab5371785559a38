#pragma once

namespace engine {

// Whole-program requests the game may make.
class Application {
 public:
  static void quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void resetQuit() { quitRequested_ = false; }
  static bool isHeadless() { return headless_; }
  static void setHeadless(bool on) { headless_ = on; }

 private:
  static inline bool quitRequested_ = false;
  static inline bool headless_ = false;
};

}  // namespace engine
