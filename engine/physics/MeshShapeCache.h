#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"

class btCollisionShape;

namespace engine {

// Shapes of static mesh colliders by the mesh they are built from: a road piece laid
// again and again shares one shape, and one bounding-volume tree, per mesh and scale,
// instead of building them anew while the game runs.
class MeshShapeCache {
 public:
  // Meshes that no object uses are kept up to this many (the least recently used go
  // first): enough for every road piece a scene prepares ahead.
  static constexpr size_t kUnusedKept = 64;

  std::shared_ptr<btCollisionShape> shape(const std::vector<Vec3>& vertices,
                                          const std::vector<uint32_t>& indices, bool convex,
                                          const Vec3& scale);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t hash = 0;
    bool convex = false;
    Vec3 scale{1.f};
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    std::shared_ptr<btCollisionShape> shape;
  };
  void dropUnused();

  std::vector<Entry> entries_;  // the most recently used last
};

}  // namespace engine
