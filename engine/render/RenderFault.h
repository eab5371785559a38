#pragma once
#include <stdexcept>

namespace engine {

// The graphics driver cannot do what the renderer needs (a context, a shader, a
// framebuffer): one line that names what failed; the program stops with status 1.
class RenderFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
