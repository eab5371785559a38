#pragma once
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Mesh.h"

namespace content {

// Collects triangles for one procedural mesh. A triangle (a, b, c) faces the side
// where cross(b - a, c - a) points, which is the side the renderer draws as front
// (the engine's axes are left-handed, so front faces wind clockwise on screen).
// Every shape goes through the current placement, so parts are modelled about
// their own origin and then put where they belong.
class ShapeBuilder {
 public:
  void setPlacement(const engine::Mat4& placement);
  void resetPlacement() { setPlacement(engine::Mat4(1.f)); }
  void setColor(const engine::Color& c) { color_ = c; }

  // Hard-edged shapes: every face gets its own vertices and its face normal.
  void triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c);
  // a, b, c, d in order around the face; split along a-c.
  void quad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
            const engine::Vec3& d);
  // The quad turned, if need be, so that its face points along `outward`.
  void quadFacing(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                  const engine::Vec3& d, const engine::Vec3& outward);
  // A box about `centre` with half sizes `half`, faces pointing out.
  void box(const engine::Vec3& centre, const engine::Vec3& half);

  // Shapes that bring uvs of their own instead of the planar ones.
  // A rectangle around `centre`, facing `normal`, spanning ±`halfU` and ±halfV
  // along the axis at right angles to both; uv 0..uvScale (window cells, tiles).
  void face(const engine::Vec3& centre, const engine::Vec3& normal, const engine::Vec3& halfU,
            float halfV, engine::Vec2 uvScale = {1.f, 1.f});
  // An axis-aligned box of `size` made of such faces: uv 0..1 on every face, or
  // metres when metreUv is set (windows, asphalt).
  void faceBox(const engine::Vec3& centre, const engine::Vec3& size, bool metreUv = false,
               bool withBottom = true);
  // A triangle turned, if need be, to face along `facing`, even when it has no area;
  // uvs are the ground plane's metres (x, z) whichever way it faces.
  void groundTriangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                      const engine::Vec3& facing);
  void groundQuad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                  const engine::Vec3& d, const engine::Vec3& facing);
  // An upright cylinder (along +y) on `base`, of ground triangles.
  void cylinder(const engine::Vec3& base, float radius, float height, int segments);

  // A loft through rings of equal size. Consecutive rings are joined face by face;
  // a ring runs so that (ring[j+1] - ring[j]) x (next ring - ring) points outward.
  // closed: the last point of each ring joins the first. smooth: shared vertices
  // with averaged normals, else flat faces. capStart / capEnd close the first and
  // last ring with a fan around their centre.
  struct LoftOptions {
    bool closed = true;
    bool smooth = false;
    bool capStart = false;
    bool capEnd = false;
  };
  void loft(const std::vector<std::vector<engine::Vec3>>& rings, const LoftOptions& options);

  // A solid of revolution about the local x axis (wheels): `profile` holds
  // (x, radius) pairs from one side to the other; `sides` steps around the axis.
  void lathe(const std::vector<engine::Vec2>& profile, int sides, bool smooth);

  size_t vertexCount() const { return vertices_.size(); }
  size_t triangleCount() const { return triangles_.size() / 3; }
  bool empty() const { return triangles_.empty(); }

  // The collected shape as a shared mesh with normals, uvs (planar metres where
  // the shape brings none), colours and bounds.
  engine::MeshPtr build(const std::string& name) const;

 private:
  uint32_t addVertex(const engine::Vec3& localPosition, const engine::Vec3& localNormal);
  uint32_t addVertex(const engine::Vec3& localPosition, const engine::Vec3& localNormal,
                     const engine::Vec2& uv);
  // The triangle a, b, c, wound the other way when the placement mirrors.
  void addTriangle(uint32_t a, uint32_t b, uint32_t c);
  engine::Vec3 place(const engine::Vec3& p) const;
  engine::Vec3 placeNormal(const engine::Vec3& n) const;

  engine::Mat4 placement_{1.f};
  engine::Mat3 normalMatrix_{1.f};
  bool mirrored_ = false;
  engine::Color color_{1.f};
  std::vector<engine::Vec3> vertices_;
  std::vector<engine::Vec3> normals_;
  std::vector<engine::Color> colors_;
  std::vector<engine::Vec2> uvs_;
  std::vector<uint32_t> triangles_;
};

}  // namespace content
