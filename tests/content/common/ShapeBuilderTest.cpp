/*
 * Checks that ShapeBuilder turns boxes, lofts, lathes and single faces into meshes with the right
 * winding, normals and uvs. A parameterised suite runs the same two checks over a table of closed
 * convex shapes; the single tests after it cover hints, uvs, left-out bottoms and input that adds
 * nothing. A case starts with a fresh builder, sets a placement if it needs one, adds its shape
 * and then calls build() for the mesh to inspect.
 */
#include "content/common/ShapeBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "content/scenes/ModelFixture.h"

namespace {

using content::ShapeBuilder;
using engine::Vec3;

// Every face of a closed convex shape must look away from the shape's centre; a
// face wound the other way is culled by the renderer and the shape shows holes.
void expectFacesOutward(const engine::Mesh& m, const Vec3& centre) {
  int inward = 0;
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    const Vec3 &a = m.vertices[m.triangles[t]], &b = m.vertices[m.triangles[t + 1]],
               &c = m.vertices[m.triangles[t + 2]];
    // The cross product follows the winding, so its dot product with the direction from the centre
    // to the face is positive only when the face looks outward. A zero-area triangle gives 0 and
    // counts as inward too.
    const Vec3 face = glm::cross(b - a, c - a);
    if (glm::dot(face, (a + b + c) / 3.f - centre) <= 0.f) ++inward;
  }
  EXPECT_EQ(inward, 0);
}

// The centre is given after any placement and must lie inside the shape, as the outward check
// measures from it.
struct ShapeCase {
  const char* name;
  std::function<void(ShapeBuilder&)> build;
  Vec3 centre;
};

class ShapeBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeBuilderShapes, FacesOutwardWithSoundNormals) {
  ShapeBuilder b;
  GetParam().build(b);
  const engine::MeshPtr m = b.build(GetParam().name);
  testing_models::expectSoundMesh(*m, GetParam().name);
  expectFacesOutward(*m, GetParam().centre);
}

std::vector<std::vector<Vec3>> squareRings(bool widening) {
  std::vector<std::vector<Vec3>> rings;
  for (float z : {-1.f, 0.f, 1.f}) {
    // Widening gives half widths of 0.7, 1 and 1.3. The growth is linear, so the sides stay flat
    // and the loft stays convex, as expectFacesOutward() needs.
    const float w = widening ? 1.f + 0.3f * z : 1.f;
    // Up the right side first, as the loft expects.
    rings.push_back({{0.f, -w, z}, {w, -w, z}, {w, w, z}, {0.f, w, z}, {-w, w, z}, {-w, -w, z}});
  }
  return rings;
}

// Each name also becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeBuilderShapes,
    ::testing::Values(
        ShapeCase{"box",
                  [](ShapeBuilder& b) {
                    b.box({1.f, 2.f, 3.f}, {0.5f, 1.f, 2.f});
                  },
                  {1.f, 2.f, 3.f}},
        ShapeCase{"mirroredBox",
                  [](ShapeBuilder& b) {
                    // Mirroring one axis reverses the winding of every triangle, so the builder
                    // has to turn them back. The centre moves from x = 1 to x = -1.
                    b.setPlacement(glm::scale(engine::Mat4(1.f), Vec3(-1.f, 1.f, 1.f)));
                    b.box({1.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f});
                  },
                  {-1.f, 0.f, 0.f}},
        ShapeCase{"turnedBox",
                  [](ShapeBuilder& b) {
                    // The rotation applies first and the translation after it, so the box turns
                    // about its own centre and ends at z = 5. The other order would swing it away
                    // from there.
                    b.setPlacement(
                        glm::rotate(glm::translate(engine::Mat4(1.f), Vec3(0.f, 0.f, 5.f)), 0.7f,
                                    Vec3(0.3f, 1.f, 0.2f)));
                    b.box({0.f, 0.f, 0.f}, {1.f, 0.2f, 0.4f});
                  },
                  {0.f, 0.f, 5.f}},
        ShapeCase{"flatLoft",
                  [](ShapeBuilder& b) {
                    b.loft(squareRings(false), {true, false, true, true});
                  },
                  {0.f, 0.f, 0.f}},
        ShapeCase{"smoothLoft",
                  [](ShapeBuilder& b) {
                    b.loft(squareRings(true), {true, true, true, true});
                  },
                  {0.f, 0.f, 0.f}},
        ShapeCase{"faceBox",
                  [](ShapeBuilder& b) {
                    b.faceBox({1.f, 2.f, 3.f}, {1.f, 2.f, 4.f}, true);
                  },
                  {1.f, 2.f, 3.f}},
        ShapeCase{"mirroredFaceBox",
                  [](ShapeBuilder& b) {
                    b.setPlacement(glm::scale(engine::Mat4(1.f), Vec3(1.f, 1.f, -1.f)));
                    b.faceBox({0.f, 0.f, 2.f}, {0.4f, 0.4f, 0.4f});
                  },
                  {0.f, 0.f, -2.f}},
        ShapeCase{"cylinder",
                  [](ShapeBuilder& b) {
                    // The point is the middle of the base: a height of 1 from y = -0.5 puts the
                    // centre at the origin.
                    b.cylinder({0.f, -0.5f, 0.f}, 0.4f, 1.f, 9);
                  },
                  {0.f, 0.f, 0.f}},
        ShapeCase{"lathe",
                  [](ShapeBuilder& b) {
                    // The profile pairs a position along the axis with a radius. It starts and
                    // ends at radius 0, which closes both ends of the disc.
                    b.lathe({{-0.2f, 0.f}, {-0.2f, 0.5f}, {0.2f, 0.5f}, {0.2f, 0.f}}, 16, false);
                  },
                  {0.f, 0.f, 0.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeBuilder, QuadFacingTurnsTheQuadToItsHint) {
  for (const Vec3 hint : {Vec3(0.f, 1.f, 0.f), Vec3(0.f, -1.f, 0.f)}) {
    ShapeBuilder b;
    // The corners keep one order for both hints, so the winding has to be reversed for one of
    // them.
    b.quadFacing({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 0.f, 1.f}, {0.f, 0.f, 1.f}, hint);
    const engine::MeshPtr m = b.build("quad");
    ASSERT_EQ(m->triangleCount(), 2u);
    for (const Vec3& n : m->normals) EXPECT_NEAR(glm::dot(n, hint), 1.f, 1e-5f);
    testing_models::expectSoundMesh(*m, "quad");
  }
}

// Shapes with uvs of their own keep them: the skyline counts its window cells
// by the face's uv range, which planar uvs in metres would turn into thousands.
TEST(ShapeBuilder, FacesKeepTheirOwnUvs) {
  struct UvCase {
    const char* name;
    std::function<void(ShapeBuilder&)> build;
    engine::Vec2 uvMin, uvMax;
  };
  const UvCase cases[] = {
      {"cells",
       [](ShapeBuilder& b) {
         b.face({0.f, 5.f, 9.f}, {0, 0, -1}, {3.f, 0, 0}, 5.f, {0.25f, 0.5f});
       },
       {0.f, 0.f},
       {0.25f, 0.5f}},
      {"unitFace",
       [](ShapeBuilder& b) {
         b.faceBox({7.f, 0.f, 0.f}, {2.f, 3.f, 4.f});
       },
       {0.f, 0.f},
       {1.f, 1.f}},
      {"metreBox",
       [](ShapeBuilder& b) {
         // faceBox() takes full sizes, so uvs in metres end at 4, the longest edge, which runs
         // along u on some faces and along v on others.
         b.faceBox({7.f, 0.f, 0.f}, {2.f, 3.f, 4.f}, true, false);
       },
       {0.f, 0.f},
       {4.f, 4.f}},
      // Shapes without uvs of their own still get planar metres.
      {"planarBox",
       [](ShapeBuilder& b) {
         // box() takes half sizes, and planar uvs follow the position, so a half size of 3 gives
         // -3 to 3 rather than 0 to 6.
         b.box({0.f, 0.f, 0.f}, {1.f, 2.f, 3.f});
       },
       {-3.f, -3.f},
       {3.f, 3.f}},
  };
  for (const UvCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeBuilder b;
    c.build(b);
    const engine::MeshPtr m = b.build(c.name);
    ASSERT_EQ(m->uv.size(), m->vertices.size());
    // Starts inside out so that the first uv replaces both ends. A mesh without vertices would
    // keep these values and fail the comparisons below.
    engine::Vec2 lo(1e9f), hi(-1e9f);
    for (const engine::Vec2& uv : m->uv) {
      lo = glm::min(lo, uv);
      hi = glm::max(hi, uv);
    }
    EXPECT_EQ(lo, c.uvMin);
    EXPECT_EQ(hi, c.uvMax);
  }
}

TEST(ShapeBuilder, FaceBoxCanLeaveOutItsBottom) {
  for (const bool withBottom : {true, false}) {
    ShapeBuilder b;
    b.faceBox({0.f, 1.f, 0.f}, {1.f, 2.f, 1.f}, false, withBottom);
    const engine::MeshPtr m = b.build("box");
    // Six faces of two triangles make 12, five make 10. The normals then show that the missing
    // face is the bottom one.
    EXPECT_EQ(m->triangleCount(), withBottom ? 12u : 10u);
    bool facesDown = false;
    for (const Vec3& n : m->normals) facesDown |= n.y < -0.5f;
    EXPECT_EQ(facesDown, withBottom);
  }
}

TEST(ShapeBuilder, GroundTrianglesTurnToTheirHintAndMapTheGround) {
  for (const Vec3 hint : {Vec3(0.f, 0.f, 1.f), Vec3(0.f, 0.f, -1.f)}) {
    ShapeBuilder b;
    b.groundQuad({0.f, 0.f, 2.f}, {1.f, 0.f, 2.f}, {1.f, 1.f, 2.f}, {0.f, 1.f, 2.f}, hint);
    const engine::MeshPtr m = b.build("wall");
    ASSERT_EQ(m->triangleCount(), 2u);
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
      const Vec3 &p0 = m->vertices[m->triangles[t]], &p1 = m->vertices[m->triangles[t + 1]],
                 &p2 = m->vertices[m->triangles[t + 2]];
      // Winding is checked apart from the stored normals, which could be right on a triangle that
      // is wound the wrong way.
      EXPECT_GT(glm::dot(glm::cross(p1 - p0, p2 - p0), hint), 0.f);
    }
    for (size_t i = 0; i < m->vertices.size(); ++i) {
      EXPECT_NEAR(glm::dot(m->normals[i], hint), 1.f, 1e-5f);
      // The uv is taken from x and z even on this upright wall: the corner (1, 1, 2) maps to (1,
      // 2), and its height plays no part.
      EXPECT_EQ(m->uv[i], engine::Vec2(m->vertices[i].x, m->vertices[i].z));
    }
  }
}

TEST(ShapeBuilder, SkipsZeroAreaFacesAndUnevenRings) {
  ShapeBuilder b;
  // Three points on one line span no area, and the loft's rings of two points and one can't be
  // paired. Both calls must add nothing.
  b.triangle({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {2.f, 0.f, 0.f});
  b.loft({{{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, {{0.f, 0.f, 1.f}}}, {});
  EXPECT_TRUE(b.empty());
}

}  // namespace
