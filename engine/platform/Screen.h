#pragma once

namespace engine {

// The size of the screen the game draws to, in pixels. Headless runs take it
// from --size; a window updates it when it resizes.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void setSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
};

}  // namespace engine
