#pragma once
#include "engine/render/Mesh.h"

namespace content {

// Builds meshes with hard edges from faces; every face is wound so that its
// front looks along the normal it is given.
class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name) : mesh_(engine::Mesh::create(std::move(name))) {}

  // A rectangle around `centre`, facing `normal`, spanning ±`halfU` and
  // ±halfV along the axis at right angles to both; uv 0..uvScale.
  MeshBuilder& face(const engine::Vec3& centre, const engine::Vec3& normal,
                    const engine::Vec3& halfU, float halfV, engine::Vec2 uvScale = {1.f, 1.f},
                    const engine::Color& color = engine::Color(1.f));
  MeshBuilder& triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                        const engine::Vec3& facing,
                        const engine::Color& color = engine::Color(1.f));
  MeshBuilder& quad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                    const engine::Vec3& d, const engine::Vec3& facing,
                    const engine::Color& color = engine::Color(1.f));
  // An axis-aligned box; uvs count metres when metreUv is set (windows, asphalt).
  MeshBuilder& box(const engine::Vec3& centre, const engine::Vec3& size,
                   const engine::Color& color = engine::Color(1.f), bool metreUv = false,
                   bool withBottom = true);
  // An upright cylinder (along +y) on `base`.
  MeshBuilder& cylinder(const engine::Vec3& base, float radius, float height, int segments,
                        const engine::Color& color = engine::Color(1.f));

  engine::MeshPtr build();

 private:
  engine::MeshPtr mesh_;
};

}  // namespace content
