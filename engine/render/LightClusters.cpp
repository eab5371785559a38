/*
 * Divides instances into groups so that fewer lights reach each one. Starting from a single group
 * of everything, it keeps halving the group with the most lights across its box's longest side,
 * until maxGroups is reached or no group is worth splitting. The result holds indices into
 * instances, each in exactly one group.
 */
#include "engine/render/LightClusters.h"

#include <algorithm>

namespace engine {

namespace {

struct Group {
  std::vector<size_t> members;
  Bounds bounds;
  int lights = 0;
  bool final = false;
};

// The box starts from the first member, so members must not be empty.
Bounds around(const std::vector<Bounds>& instances, const std::vector<size_t>& members) {
  Bounds b = instances[members.front()];
  for (size_t i : members) b.encapsulate(instances[i]);
  return b;
}

}  // namespace

std::vector<std::vector<size_t>> LightClusters::split(const std::vector<Bounds>& instances,
                                                      const LightCount& lightsReaching,
                                                      size_t maxGroups, int fewLights) {
  std::vector<Group> groups;
  if (instances.empty()) return {};
  Group all;
  all.members.resize(instances.size());
  for (size_t i = 0; i < instances.size(); ++i) all.members[i] = i;
  all.bounds = around(instances, all.members);
  all.lights = lightsReaching(all.bounds);
  groups.push_back(std::move(all));

  while (groups.size() < maxGroups) {
    // The group that costs the most per pixel goes first.
    Group* worst = nullptr;
    for (Group& g : groups)
      if (!g.final && g.members.size() > 1 && g.lights > fewLights &&
          (!worst || g.lights > worst->lights))
        worst = &g;
    if (!worst) break;
    const Vec3 size = worst->bounds.size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    std::vector<size_t> sorted = worst->members;
    std::sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
      return instances[a].center[axis] < instances[b].center[axis];
    });
    // Halving by count leaves neither side empty even when all centres coincide: 5 members become
    // 2 and 3.
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    Group low, high;
    low.members.assign(sorted.begin(), middle);
    high.members.assign(middle, sorted.end());
    low.bounds = around(instances, low.members);
    high.bounds = around(instances, high.members);
    low.lights = lightsReaching(low.bounds);
    high.lights = lightsReaching(high.bounds);
    // One half losing a light is enough: 8 lights split into 8 and 5 is kept, 8 and 8 is not. The
    // mark also stops the loop from choosing this group forever.
    if (std::min(low.lights, high.lights) >= worst->lights) {
      worst->final = true;  // every light reaches both halves: another draw buys nothing
      continue;
    }
    *worst = std::move(low);
    // Comes after the write through worst, since growing the vector may move the groups it points
    // into.
    groups.push_back(std::move(high));
  }

  std::vector<std::vector<size_t>> out;
  out.reserve(groups.size());
  for (Group& g : groups) out.push_back(std::move(g.members));
  return out;
}

}  // namespace engine
