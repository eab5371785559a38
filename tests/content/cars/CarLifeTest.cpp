#include "content/cars/CarLife.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/ModelFixture.h"
#include "content/cars/CarMeshes.h"
#include "content/cars/CarRoster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace {

using engine::Vec3;

class CarLifeTest : public testing_models::ModelFixture {};

// The heights at which the segment from `from` to `to` passes through
// triangles of `mesh` (Moller-Trumbore, both faces), short of its last few
// millimetres.
void crossings(const engine::Mesh& mesh, const Vec3& from, const Vec3& to,
               std::vector<float>& heights) {
  const Vec3 dir = to - from;
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const Vec3& a = mesh.vertices[mesh.triangles[t]];
    const Vec3 e1 = mesh.vertices[mesh.triangles[t + 1]] - a;
    const Vec3 e2 = mesh.vertices[mesh.triangles[t + 2]] - a;
    const Vec3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-12f) continue;
    const Vec3 s = from - a;
    const float u = glm::dot(s, p) / det;
    if (u < 0.f || u > 1.f) continue;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) / det;
    if (v < 0.f || u + v > 1.f) continue;
    const float along = glm::dot(e2, q) / det;
    if (along > 0.f && along < 0.995f) heights.push_back(from.y + along * dir.y);
  }
}

// The driver has to be seen where the player looks: beside the car in the
// menu, through the side glass, and from the chase camera above and behind it
// on the road. From beside, only glass may stand between the eye and some
// part of the helmet. From behind, a long roof may cover a driver who sits
// well ahead of its rear edge, but nothing else may: not paint behind the
// rear glass, not the rear deck or the door tops.
TEST_F(CarLifeTest, TheHelmetShowsThroughTheGlassOfEveryCar) {
  struct Viewpoint {
    const char* name;
    Vec3 eye;  // metres in the car's frame
    bool roofMayHide;
  };
  const Viewpoint viewpoints[] = {
      {"beside the car", {-6.f, 1.1f, 0.f}, false},
      {"the chase camera", {0.f, 6.2f, -19.f}, true},
  };
  int seenFromBehind = 0;
  for (int car = 0; car < content::kRosterCarCount; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    const content::CarDescription& description = content::carDescription(car);
    engine::GameObject& root = scene().createObject("Car");
    content::addCarLife(scene(), root, car, nullptr);
    const engine::Transform* head = root.transform().find("Driver/DriverHead");
    ASSERT_NE(head, nullptr);
    const engine::Mesh& headMesh =
        *head->gameObject().getComponent<engine::MeshFilter>()->sharedMesh;
    const Vec3 centre = head->position() + headMesh.bounds().center;
    const Vec3 half = headMesh.bounds().extents;
    const float roofline = description.size.height - 0.15f;

    const content::CarMeshes& m = content::carMeshes(car);
    std::vector<const engine::Mesh*> opaque;
    for (const engine::MeshPtr& part :
         {m.body, m.trim, m.chrome, m.stripes, m.underbody, m.cabin, m.headLights, m.tailLights})
      if (part) opaque.push_back(part.get());

    if (description.roof != content::RoofStyle::Open) {
      // Under the roof panels, which start 4 cm below the car's top.
      EXPECT_LT(centre.y + half.y, description.size.height - 0.04f)
          << "the helmet goes through the roof";
    }
    for (const Viewpoint& view : viewpoints) {
      const Vec3 eye(view.eye.x, view.eye.y, view.eye.z + (view.roofMayHide ? 0.f : centre.z));
      int seen = 0, underTheRoof = 0;
      for (const Vec3& offset :
           {Vec3(0.f), Vec3(0.f, 0.7f * half.y, 0.f), Vec3(0.f, 0.7f * half.y, -0.7f * half.z),
            Vec3(-0.7f * half.x, 0.f, 0.f)}) {
        // Aimed at the helmet's face toward the eye.
        const Vec3 point = centre + offset + glm::normalize(eye - centre) * 0.9f * half.x;
        std::vector<float> heights;
        for (const engine::Mesh* part : opaque) crossings(*part, eye, point, heights);
        seen += heights.empty();
        underTheRoof += !heights.empty() && std::all_of(heights.begin(), heights.end(),
                                                        [&](float y) { return y > roofline; });
      }
      if (view.roofMayHide) {
        EXPECT_EQ(seen + underTheRoof, 4)
            << "something below the roof hides the helmet from " << view.name;
        seenFromBehind += seen > 0;
      } else {
        EXPECT_GT(seen, 0) << "the helmet is hidden from " << view.name;
      }
    }
    engine::Destroy(&root);
  }
  // Most of the cars carry their driver under the rear edge of the roof.
  EXPECT_GE(seenFromBehind, content::kRosterCarCount * 2 / 3);
}

}  // namespace
