/*
 * Reads a finished target back from GL and writes it as PNG for the screenshots whose time has
 * come. takeDue() goes through the waiting requests, saves each due one through savePng() and
 * readPixels(), and drops it whether or not the save worked, so a failure is counted once and not
 * tried again.
 */
#include "engine/render/gl/Screenshots.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/PngWriter.h"

namespace engine::gl {

std::vector<uint8_t> readPixels(const Target& output, int& width, int& height) {
  width = output.width;
  height = output.height;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, output.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixels;
}

bool savePng(const Target& output, const std::string& file, std::string& error) {
  int w = 0, h = 0;
  const std::vector<uint8_t> pixels = readPixels(output, w, h);
  return writePng(file, w, h, pixels, error);
}

bool Screenshots::due(double now) const {
  return std::any_of(requests_.begin(), requests_.end(),
                     [&](const Request& r) { return r.time <= now + 1e-9; });
}

void Screenshots::takeDue(const Target& output) {
  // The clock is read once, so slow saves do not make further requests due within the same call.
  const double now = Time::realtimeExact();
  for (auto it = requests_.begin(); it != requests_.end();) {
    if (it->time > now + 1e-9) {
      ++it;
      continue;
    }
    std::string error;
    if (savePng(output, it->file, error)) {
      Log::info("screenshot " + it->file);
    } else {
      Log::error("screenshot " + it->file + ": " + error);
      ++failed_;
    }
    // erase() returns the following request, so the loop must not step forward here too.
    it = requests_.erase(it);
  }
}

}  // namespace engine::gl
