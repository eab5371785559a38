#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

// Splits the instances of one batch into groups that each reach fewer lights.
// A batch spread along a road (rail posts, lamp poles) is otherwise drawn with
// every lamp of the road at each of its pixels, lit or not; split, each group is
// drawn with the few lamps near it.
class LightClusters {
 public:
  // How many lights and projectors reach a box.
  using LightCount = std::function<int(const Bounds&)>;

  // Groups of indices into `instances`, each index in exactly one group. A group is
  // halved along its longest side while that lowers the lights of either half,
  // until `maxGroups` or `fewLights` per group are reached.
  static std::vector<std::vector<size_t>> split(const std::vector<Bounds>& instances,
                                                const LightCount& lightsReaching, size_t maxGroups,
                                                int fewLights);
};

}  // namespace engine
