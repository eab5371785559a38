/*
 * Finds the peak over all channels together; an empty sound gives 0.
 */
#include "content/sound/Pcm.h"

#include <algorithm>
#include <cmath>

namespace content {

float Pcm::peak() const {
  float p = 0.0f;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

}  // namespace content
