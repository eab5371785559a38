/*
 * Builds the demo car as separate meshes, so that each part can have its own material. Every
 * function fills a fresh ShapeBuilder and returns the finished mesh; nothing is kept between
 * calls. Apart from the wheel, which is modelled around its own centre, the parts share one car
 * space, and the lamps are placed from the body's rear, nose and width measures.
 */
#include "content/scenes/demo/CarMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/common/ShapeBuilder.h"

namespace content::CarMesh {

using engine::Vec3;

namespace {
constexpr float kHalfWidth = 0.95f;
constexpr float kRear = -2.25f;
constexpr float kNose = 2.25f;
}  // namespace

engine::MeshPtr body() {
  ShapeBuilder b;
  const float w = kHalfWidth;
  // Side profile: rear deck high, nose low: a wedge.
  const float sill = 0.22f, deck = 0.95f, nose = 0.55f;
  const Vec3 rl(-w, sill, kRear), rr(w, sill, kRear), fl(-w, sill, kNose), fr(w, sill, kNose);
  // The upper corners keep the sill corners' x and z, so the walls are upright; only the top
  // slopes, falling from 0.95 at the tail to 0.55 at the nose.
  const Vec3 rlt(-w, deck, kRear), rrt(w, deck, kRear), flt(-w, nose, kNose), frt(w, nose, kNose);
  b.groundQuad(rlt, rrt, frt, flt, {0, 1, 0});   // top
  b.groundQuad(rl, fl, fr, rr, {0, -1, 0});      // bottom
  b.groundQuad(rl, rlt, flt, fl, {-1, 0, 0});    // left
  b.groundQuad(rr, fr, frt, rrt, {1, 0, 0});     // right
  b.groundQuad(fl, flt, frt, fr, {0, 0.3f, 1});  // nose
  b.groundQuad(rl, rr, rrt, rlt, {0, 0, -1});    // tail
  // A spoiler on posts.
  b.faceBox(Vec3(0.f, 1.12f, kRear + 0.2f), Vec3(2.f * w + 0.1f, 0.05f, 0.35f));
  // The posts end at y = 1.11, inside the blade, whose underside is at 1.095, so no gap shows
  // between them.
  b.faceBox(Vec3(-0.6f, 1.03f, kRear + 0.2f), Vec3(0.06f, 0.16f, 0.1f));
  b.faceBox(Vec3(0.6f, 1.03f, kRear + 0.2f), Vec3(0.06f, 0.16f, 0.1f));
  return b.build("car body");
}

engine::MeshPtr glass() {
  ShapeBuilder b;
  const float w = 0.72f, base = 0.86f, roof = 1.28f;
  const float zBack = -1.3f, zRoofBack = -0.9f, zRoofFront = 0.25f, zFront = 0.95f;
  // The foot of the glass is 0.1 m wider on each side than the roof, which makes the side windows
  // lean inward.
  const Vec3 bl(-w - 0.1f, base, zBack), br(w + 0.1f, base, zBack);
  const Vec3 fl(-w - 0.1f, base - 0.08f, zFront), fr(w + 0.1f, base - 0.08f, zFront);
  const Vec3 rbl(-w, roof, zRoofBack), rbr(w, roof, zRoofBack), rfl(-w, roof, zRoofFront),
      rfr(w, roof, zRoofFront);
  b.groundQuad(rbl, rbr, rfr, rfl, {0, 1, 0});
  b.groundQuad(fl, rfl, rfr, fr, {0, 0.6f, 1});
  b.groundQuad(bl, br, rbr, rbl, {0, 0.6f, -1});
  b.groundQuad(bl, rbl, rfl, fl, {-1, 0.3f, 0});
  b.groundQuad(br, fr, rfr, rbr, {1, 0.3f, 0});
  return b.build("car glass");
}

engine::MeshPtr wheel() {
  ShapeBuilder b;
  // Starting at y = -0.13 with a height of 0.26 puts the centre on the origin, so the turn below
  // leaves the wheel centred.
  b.cylinder(Vec3(0.f, -0.13f, 0.f), 0.36f, 0.26f, 14);
  auto upright = b.build("wheel");
  // The turn is baked into a second mesh, so a placed wheel needs no tilt of its own and rolls
  // about its x axis.
  auto mesh = engine::Mesh::create("wheel");
  // Lay the upright cylinder on its side: axle along x.
  mesh->combineMeshes(
      {{upright, glm::rotate(engine::Mat4(1.f), glm::radians(90.f), Vec3(0, 0, 1))}});
  return mesh;
}

engine::MeshPtr headlights() {
  ShapeBuilder b;
  // Each lamp is 0.05 m deep and centred 0.01 m ahead of the nose: its front stands 0.035 m proud
  // and never shares a plane with the body, which would flicker.
  for (float x : {-0.68f, 0.68f})
    b.faceBox(Vec3(x, 0.5f, kNose + 0.01f), Vec3(0.42f, 0.07f, 0.05f));
  return b.build("headlights");
}

engine::MeshPtr tailLights() {
  ShapeBuilder b;
  b.faceBox(Vec3(0.f, 0.8f, kRear - 0.01f), Vec3(1.75f, 0.08f, 0.04f));
  for (float x : {-0.7f, 0.7f}) b.faceBox(Vec3(x, 0.62f, kRear - 0.01f), Vec3(0.22f, 0.16f, 0.04f));
  return b.build("tail lights");
}

engine::MeshPtr underglow() {
  ShapeBuilder b;
  // The strips' tops are at y = 0.215, just below the sill at 0.22.
  for (float x : {-kHalfWidth + 0.05f, kHalfWidth - 0.05f})
    b.faceBox(Vec3(x, 0.2f, 0.f), Vec3(0.05f, 0.03f, 3.6f));
  return b.build("underglow");
}

}  // namespace content::CarMesh
