#pragma once
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::gl {

// Renderers sharing a mesh and a material (or materials that differ only in their
// "_Color"), drawn as one instanced call.
struct Batch {
  MeshPtr mesh;
  MaterialPtr material;
  bool castShadows = true;
  bool receiveShadows = true;
  float sortDistance = 0.f;
  Bounds bounds;  // around every instance
  std::vector<Mat4> models;
  std::vector<Bounds> instanceBounds;  // one per model, in world space
  std::vector<Color> tints;            // one per model: its material's "_Color"
};

// Distance to the nearest point of the box: near things first hide the rest early.
inline float nearestDistance(const Vec3& eye, const Bounds& b) {
  return glm::distance(eye, glm::clamp(eye, b.min(), b.max()));
}

}  // namespace engine::gl
