#pragma once
#include "engine/core/Lookup.h"

namespace engine {

// A font file the game needs is not installed: the program stops with one
// line naming the file and the Debian package that provides it.
class FontMissing : public SceneFault {
 public:
  using SceneFault::SceneFault;
};

}  // namespace engine
