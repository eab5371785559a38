#include "content/road/HighwaySegments.h"

#include <gtest/gtest.h>

#include <string>

#include "game/world/HighwayLayout.h"
#include "game/world/RoadPath.h"
#include "content/road/SegmentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::Vec3;
namespace hw = game::highway;

class HighwaySegmentsTest : public physics_test::PhysicsFixture {
 protected:
  // What a ray straight down from 5 m above a point of the piece's road meets first.
  std::string groundUnder(engine::GameObject& piece, const game::RoadPath& path, float along,
                          float across) {
    const Vec3 p = piece.transform().transformPoint(path.point(along, across));
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(p + Vec3(0.f, 5.f, 0.f), Vec3(0.f, -1.f, 0.f), 10.f, hit) ||
        !hit.collider)
      return "nothing";
    return hit.collider->gameObject().name();
  }
};

// The car drives on the collision surface from shoulder to shoulder over the whole
// piece, and past the rails there is no road to drive on, on curves as on straights.
TEST_F(HighwaySegmentsTest, TheCollisionSurfaceEndsWhereTheAsphaltDoes) {
  for (int type = 0; type < content::kRoadSegmentTypes; ++type) {
    SCOPED_TRACE("segment type " + std::to_string(type));
    emptyScene();
    engine::GameObject* piece = engine::Instantiate(content::highwaySegment(type), Vec3(0.f),
                                                    engine::QuatMath::Euler(-90.f, 0.f, -90.f));
    ASSERT_NE(piece, nullptr);
    const game::RoadPath& path = content::roadSegmentPath(type);
    for (float along = 1.f; along < path.length() - 1.f; along += 10.f) {
      for (float across : {hw::kSurfaceLeft + 0.3f, 0.f, hw::kSurfaceRight - 0.3f})
        EXPECT_EQ(groundUnder(*piece, path, along, across), "RoadSurface")
            << along << " m along, " << across << " m across";
      for (float across : {hw::kRailLeft - 3.f, hw::kRailRight + 3.f})
        EXPECT_NE(groundUnder(*piece, path, along, across), "RoadSurface")
            << along << " m along, " << across << " m across";
    }
  }
}

}  // namespace
