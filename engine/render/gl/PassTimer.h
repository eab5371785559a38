#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

namespace engine::gl {

// The GPU's time per pass: a timestamp the driver writes as it reaches the end of
// each pass, the difference to the one before charged to that pass (the GPU's idle
// moments in between included). Off unless asked for, as the render benchmark does;
// then a frame's timestamps are read back when the next frame begins, after the
// caller has waited for the driver, so reading them never stalls a frame.
class PassTimer {
 public:
  PassTimer() = default;
  ~PassTimer();
  PassTimer(const PassTimer&) = delete;
  PassTimer& operator=(const PassTimer&) = delete;

  void setEnabled(bool on);
  bool enabled() const { return enabled_; }
  // Reads back the last frame's timestamps, then writes this frame's first one.
  void beginFrame();
  // The time since the previous mark goes to `pass` (passes run once per camera
  // add up).
  void mark(const char* pass);
  // Milliseconds per pass of every frame read back, in the order the passes first ran.
  const std::vector<std::pair<std::string, double>>& totals() const { return totals_; }
  int framesRead() const { return framesRead_; }

 private:
  void readBack();

  bool enabled_ = false;
  std::vector<GLuint> queries_;      // a pool, reused frame after frame
  std::vector<const char*> marked_;  // the pass of each query after the first
  std::vector<std::pair<std::string, double>> totals_;
  int framesRead_ = 0;
};

}  // namespace engine::gl
