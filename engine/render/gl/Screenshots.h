#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl/RenderTargets.h"

namespace engine::gl {

// The target's pixels, RGBA, rows from the bottom.
std::vector<uint8_t> readPixels(const Target& output, int& width, int& height);
// The target as a PNG file; false with `error` set when it cannot be written.
bool savePng(const Target& output, const std::string& file, std::string& error);

// The screenshots asked for: each is taken of the first frame shown at or after its
// time (unscaled seconds since start-up) and logged, or counted as failed.
class Screenshots {
 public:
  void request(double realtime, std::string file) {
    requests_.push_back({realtime, std::move(file)});
  }
  // Some request is due at `now`: this frame must be kept in the output target.
  bool due(double now) const;
  // Saves the requests due now from `output`.
  void takeDue(const Target& output);
  int pending() const { return static_cast<int>(requests_.size()); }
  int failed() const { return failed_; }

 private:
  struct Request {
    double time;
    std::string file;
  };
  std::vector<Request> requests_;
  int failed_ = 0;
};

}  // namespace engine::gl
