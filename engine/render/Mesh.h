#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

// One part of a mesh combination: a mesh and where its vertices go.
struct CombineInstance {
  MeshPtr mesh;
  Mat4 transform{1.f};
};

// Triangles with per-vertex positions and optional normals, uvs and colours.
// Meshes are shared assets: many renderers may draw one. After editing the arrays
// call markChanged() so the renderer uploads them again; a mesh that changes
// every frame (waves) should be markDynamic() so it is streamed, not re-created.
class Mesh {
 public:
  // Vertices one mesh may hold; 32-bit indices allow more, the limit keeps a
  // runaway combination from taking the machine's memory.
  static constexpr size_t kMaxVertices = size_t{1} << 24;

  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;        // empty or one per vertex
  std::vector<Vec2> uv;             // empty or one per vertex
  std::vector<Color> colors;        // empty or one per vertex; white when empty
  std::vector<uint32_t> triangles;  // three indices per triangle

  static MeshPtr create(std::string name = {});

  void markChanged() { ++version_; }
  void markDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  uint64_t version() const { return version_; }

  void clear();
  void recalculateNormals();
  void recalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  size_t triangleCount() const { return triangles.size() / 3; }
  // Arrays of matching length and indices in range.
  bool valid() const;

  // Replaces this mesh by the parts, each baked through its transform (normals
  // through its inverse transpose). Parts without normals, uvs or colours get
  // defaults so the arrays stay aligned. Returns false, leaving the mesh empty,
  // when the parts together exceed kMaxVertices or a part is not valid.
  bool combineMeshes(const std::vector<CombineInstance>& parts);

 private:
  uint64_t version_ = 1;
  bool dynamic_ = false;
  Bounds bounds_{};
};

}  // namespace engine
