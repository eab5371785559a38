/*
 * Builds road pieces, places them by the road builder's rule and checks their geometry. In a
 * piece's own frame x runs along the road at its start, y to the right and z up. Most tests build
 * a piece, stand it with placeFirst, attach another with placeAfter where needed, and compare mesh
 * vertices or child transforms with the piece's RoadPath and SegmentLayout. Child 0 of a piece
 * must be its attach point, since placeAfter and several tests take it by index. Tests that loop
 * over pieces destroy them before the next round.
 */
#include "content/road/RoadSegmentVisual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "content/scenes/ModelFixture.h"
#include "game/world/HighwayLayout.h"
#include "content/road/SegmentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/flow/LayersAndTags.h"
#include "game/world/HighwayLayout.h"

namespace {

using content::kRoadSegmentTypes;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;
namespace hw = game::highway;

class RoadSegmentVisualTest : public testing_models::ModelFixture {
 protected:
  // The road builder's rule: the first piece stands at world Euler angles
  // (-90, heading, -90); each next root takes the attach point's world Euler
  // angles, then its world position.
  static void placeFirst(GameObject& piece, float heading, const Vec3& at = Vec3(0.f)) {
    piece.transform().setEulerAngles(Vec3(-90.f, heading, -90.f));
    piece.transform().setPosition(at);
  }
  // The previous piece must already be placed, because the world angles and position of its attach
  // point are read here. Going through Euler angles instead of copying the rotation is deliberate:
  // it is the step whose rounding the join tests measure.
  static void placeAfter(GameObject& next, const GameObject& previous) {
    const engine::Transform* attach = previous.transform().child(0);
    next.transform().setEulerAngles(attach->eulerAngles());
    next.transform().setPosition(attach->position());
  }
  // The vertices are in the piece's own frame, so a caller must pass them through the piece's
  // transform to compare them in the world.
  static const engine::Mesh& surfaceOf(const GameObject& piece) {
    return *piece.transform()
                .find("RoadSurface")
                ->gameObject()
                .getComponent<engine::MeshFilter>()
                ->sharedMesh;
  }
};

// The surface mesh vertex nearest a point of the piece's frame, in the world.
Vec3 surfaceVertexNear(const GameObject& piece, const engine::Mesh& surface, const Vec3& local) {
  const Vec3* best = &surface.vertices.front();
  for (const Vec3& v : surface.vertices)
    if (glm::distance(v, local) < glm::distance(*best, local)) best = &v;
  // A nearest vertex is found however far off it is, so the distance is checked too. Otherwise a
  // missing edge vertex would show up later as a false gap.
  EXPECT_LT(glm::distance(*best, local), 1e-3f) << "the surface has no vertex on its edge";
  return piece.transform().transformPoint(*best);
}

// Points across the paved surface, metres right of the centre line.
const float kAcross[] = {hw::kSurfaceLeft, hw::kLeftEdge, 0.f, hw::kRightEdge, hw::kSurfaceRight};

TEST_F(RoadSegmentVisualTest, EveryPairOfPiecesJoinsWithoutGapOrKink) {
  float worstJoin = 0.f;
  // Pairs are ordered, so a type is tried both before and after every other type, and also after
  // itself.
  for (int a = 0; a < kRoadSegmentTypes; ++a)
    for (int b = 0; b < kRoadSegmentTypes; ++b) {
      SCOPED_TRACE("piece " + std::to_string(a) + " then " + std::to_string(b));
      GameObject& first = content::buildRoadSegmentVisual(scene(), a);
      GameObject& second = content::buildRoadSegmentVisual(scene(), b);
      // The heading changes with the second piece, for example 37 + 11 * 2 = 59 degrees for type
      // 2, and the start is away from the origin. An error that cancels out at zero would show
      // here.
      placeFirst(first, 37.f + 11.f * static_cast<float>(b), Vec3(120.f, -3.f, 40.f));
      placeAfter(second, first);
      const game::RoadPath& pa = content::roadSegmentPath(a);
      const game::RoadPath& pb = content::roadSegmentPath(b);
      for (float d : kAcross) {
        const Vec3 end = surfaceVertexNear(first, surfaceOf(first), pa.point(pa.length(), d));
        const Vec3 start = surfaceVertexNear(second, surfaceOf(second), pb.point(0.f, d));
        EXPECT_LT(glm::distance(end, start), 0.003f) << "at " << d << " m across";
        worstJoin = std::max(worstJoin, glm::distance(end, start));
      }
      // The road runs on in the same direction: no kink at the seam.
      const Vec3 dirEnd = first.transform().transformDirection(pa.at(pa.length()).forward);
      const Vec3 dirStart = second.transform().transformDirection(pb.at(0.f).forward);
      // The dot product of two unit vectors is the cosine of the angle between them, so being
      // above cos(0.05 degrees) means the directions differ by less than 0.05 degrees.
      EXPECT_GT(glm::dot(dirEnd, dirStart), std::cos(0.05f * engine::Mathf::kDeg2Rad));
      scene().destroy(first);
      scene().destroy(second);
      scene().flushDestroyed();
    }
  EXPECT_LT(worstJoin, 0.003f);
}

TEST_F(RoadSegmentVisualTest, JoinsHoldForEveryStartHeading) {
  // The start piece gets a whole-degree heading from -10 to 290; whatever it is,
  // the Euler angles the builder copies must not tilt the next piece.
  GameObject& next = content::buildRoadSegmentVisual(scene(), 2);
  // One following piece serves for the whole test; placeAfter moves it anew for every heading.
  const game::RoadPath& pn = content::roadSegmentPath(2);
  for (int type = 0; type < kRoadSegmentTypes; ++type) {
    GameObject& piece = content::buildRoadSegmentVisual(scene(), type);
    const game::RoadPath& path = content::roadSegmentPath(type);
    float worst = 0.f, worstHeading = 0.f;
    for (int heading = -10; heading <= 290; ++heading) {
      placeFirst(piece, static_cast<float>(heading));
      placeAfter(next, piece);
      for (float d : {hw::kSurfaceLeft, hw::kSurfaceRight}) {
        // Where the next piece's far end lands against where its road should run.
        const Vec3 joined = next.transform().transformPoint(pn.point(pn.length(), d));
        const engine::Transform& a = *piece.transform().child(0);
        // The attach point's transform is applied directly here, whereas joined went through
        // copied Euler angles. The difference is what the copying costs, measured at the far end
        // of the next piece, where a small turn has grown into the largest offset.
        const Vec3 intended = a.transformPoint(pn.point(pn.length(), d));
        const float seam =
            glm::distance(piece.transform().transformPoint(path.point(path.length(), d)),
                          next.transform().transformPoint(pn.point(0.f, d)));
        // Two faults can occur independently, a gap at the seam and a wrong direction after it, so
        // the larger one counts.
        const float error = std::max(glm::distance(joined, intended), seam);
        // The heading is kept along with the error so that a failure names the case to repeat.
        if (error > worst) worst = error, worstHeading = static_cast<float>(heading);
      }
    }
    EXPECT_LT(worst, 0.001f) << "piece " << type << " at heading " << worstHeading;
    scene().destroy(piece);
    scene().flushDestroyed();
  }
}

TEST_F(RoadSegmentVisualTest, ALongChainStaysJoined) {
  // Small errors of each join must not add up over a long run of the road.
  GameObject* previous = &content::buildStartPieceVisual(scene(), 0);
  placeFirst(*previous, 290.f);
  // The start piece has a path of its own; from the second join on, the path comes from the
  // segment types.
  const game::RoadPath* previousPath = &content::startPiecePath(0);
  float worst = 0.f;
  for (int i = 0; i < 44; ++i) {
    // Steps through the types seven at a time, so neighbours differ: i = 0 gives type 0 and i = 1
    // gives type 7.
    const int type = (i * 7) % kRoadSegmentTypes;
    GameObject& next = content::buildRoadSegmentVisual(scene(), type);
    placeAfter(next, *previous);
    const game::RoadPath& path = content::roadSegmentPath(type);
    for (float d : {hw::kSurfaceLeft, hw::kSurfaceRight}) {
      const Vec3 end =
          previous->transform().transformPoint(previousPath->point(previousPath->length(), d));
      const Vec3 start = next.transform().transformPoint(path.point(0.f, d));
      worst = std::max(worst, glm::distance(end, start));
    }
    const Vec3 up = next.transform().transformDirection({0.f, 0.f, 1.f});
    // The length of this cross product is the sine of the tilt, which shows small angles far
    // better than a cosine: a tilt of 0.001 radians gives 0.001 here, but a dot product of
    // 0.9999995.
    EXPECT_LT(glm::length(glm::cross(up, Vec3(0.f, 1.f, 0.f))), 1e-5f)
        << "a piece's up must stay the world's up";
    // No piece is destroyed during the run, so the pointer stays valid for the next join.
    previous = &next;
    previousPath = &path;
  }
  EXPECT_LT(worst, 0.003f);
}

TEST_F(RoadSegmentVisualTest, TurnsGoTheWayTheirAttachPointSays) {
  struct Case {
    int type;
    int side;  // -1 ends to the left, +1 to the right, 0 straight on
  };
  const Case cases[] = {{0, 0}, {3, -1}, {4, 1}, {5, -1}, {6, 1}, {9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("piece " + std::to_string(c.type));
    GameObject& piece = content::buildRoadSegmentVisual(scene(), c.type);
    placeFirst(piece, 0.f);  // heading 0: the road starts toward world +z, right is +x
    const engine::Transform* attach = piece.transform().child(0);
    ASSERT_EQ(attach->gameObject().name(), "AttachPoint");
    const Vec3 endForward = attach->transformDirection({1.f, 0.f, 0.f});
    // The piece starts at the origin with heading 0, so the world x of the attach point is its
    // sideways offset.
    const float endOffset = attach->position().x;
    if (c.side == 0) {
      EXPECT_NEAR(endForward.x, 0.f, 1e-5f);
      EXPECT_NEAR(endOffset, 0.f, 1e-3f);
    } else {
      // Multiplying by the side lets one check serve both directions: a left turn with forward.x =
      // -0.5 and side -1 gives 0.5, which passes, while a turn the wrong way comes out negative.
      EXPECT_GT(endForward.x * static_cast<float>(c.side), 0.1f);
      EXPECT_GT(endOffset * static_cast<float>(c.side), 5.f);
    }
    // The surface's last cross-section runs along the attach point's right axis.
    const game::RoadPath& path = content::roadSegmentPath(c.type);
    const Vec3 l =
        surfaceVertexNear(piece, surfaceOf(piece), path.point(path.length(), -hw::kLaneWidth));
    const Vec3 r =
        surfaceVertexNear(piece, surfaceOf(piece), path.point(path.length(), hw::kLaneWidth));
    // A dot product near zero means a right angle: the line from the left vertex to the right one
    // crosses the road squarely, with no skew for the next piece to meet.
    EXPECT_LT(std::fabs(glm::dot(glm::normalize(r - l), endForward)), 1e-4f);
  }
}

TEST_F(RoadSegmentVisualTest, CrestAndDipEndLevelAtTheirStartHeight) {
  for (int type : {9, 10}) {
    SCOPED_TRACE("piece " + std::to_string(type));
    GameObject& piece = content::buildRoadSegmentVisual(scene(), type);
    placeFirst(piece, 64.f, Vec3(0.f, 5.f, 0.f));
    const engine::Transform* attach = piece.transform().child(0);
    EXPECT_NEAR(attach->position().y, 5.f, 1e-3f);
    EXPECT_NEAR(glm::dot(attach->transformDirection({0.f, 0.f, 1.f}), Vec3(0.f, 1.f, 0.f)), 1.f,
                1e-6f);
    // Heights across the middle of the piece: the whole road is raised or lowered.
    const game::RoadPath& path = content::roadSegmentPath(type);
    // Mesh vertices are in the piece's frame, where z is height, so the 5 m start height and the
    // heading play no part in these limits.
    float lowest = 1e9f, highest = -1e9f;
    for (const Vec3& v : surfaceOf(piece).vertices) {
      lowest = std::min(lowest, v.z);
      highest = std::max(highest, v.z);
    }
    // Type 9 is the crest, rising 3 m and not dipping below its start; type 10 is the dip, its
    // mirror image.
    if (type == 9) {
      EXPECT_NEAR(highest, 3.f, 0.01f);
      EXPECT_NEAR(lowest, 0.f, 1e-4f);
    } else {
      EXPECT_NEAR(lowest, -3.f, 0.01f);
      EXPECT_NEAR(highest, 0.f, 1e-4f);
    }
    // Level at both ends, so the next piece meets it without a step in slope.
    EXPECT_NEAR(path.heightAt(1.f) - path.heightAt(0.f), 0.f, 1e-3f);
    // Over the last metre the height may change by no more than a millimetre, as over the first.
    EXPECT_NEAR(path.heightAt(path.length()) - path.heightAt(path.length() - 1.f), 0.f, 1e-3f);
  }
}

TEST_F(RoadSegmentVisualTest, CarSpotFacesACarAlongTheRoadOnTheApron) {
  for (float heading : {-10.f, 0.f, 137.f, 290.f}) {
    SCOPED_TRACE("heading " + std::to_string(heading));
    GameObject& start = content::buildStartPieceVisual(scene(), 0);
    placeFirst(start, heading);
    ASSERT_EQ(start.transform().child(0)->gameObject().name(), "AttachPoint");
    const engine::Transform* spot = start.transform().child(1);
    ASSERT_EQ(spot->gameObject().name(), "CarSpot");
    // A car takes the spot's world position and rotation.
    const Quat car = spot->rotation();
    // The piece's own x axis is the direction of the road. A dot product above 0.99999 leaves the
    // car about a quarter of a degree of error.
    const Vec3 road = start.transform().transformDirection({1.f, 0.f, 0.f});
    EXPECT_GT(glm::dot(car * Vec3(0.f, 0.f, 1.f), road), 0.99999f)
        << "the car faces along the road";
    EXPECT_GT(glm::dot(car * Vec3(0.f, 1.f, 0.f), Vec3(0.f, 1.f, 0.f)), 0.99999f) << "upright";
    // It stands on the paved apron, clear of the lanes.
    const Vec3 local = start.transform().inverseTransformPoint(spot->position());
    EXPECT_NEAR(local.z, 0.f, 1e-4f);
    EXPECT_GT(local.y, hw::kSurfaceRight + 2.f);
    bool onSurface = false;
    const engine::Mesh& surface = surfaceOf(start);
    // Looks for a surface vertex farther out than the car and within 7 m of it along the road,
    // which shows that the pavement extends beyond the spot.
    for (const Vec3& v : surface.vertices)
      if (v.y > local.y && std::fabs(v.x - local.x) < 7.f) onSurface = true;
    EXPECT_TRUE(onSurface) << "the apron reaches past the car's spot";
    scene().destroy(start);
    scene().flushDestroyed();
  }
}

TEST_F(RoadSegmentVisualTest, IntroWaypointsLeadFromTheApronOntoTheHighway) {
  GameObject& start = content::buildStartPieceVisual(scene(), 0);
  const engine::Transform* group = start.transform().find("IntroWaypoints");
  ASSERT_NE(group, nullptr);
  ASSERT_GE(group->childCount(), 1);
  const engine::Mesh& surface = surfaceOf(start);
  // The comparison starts from the car's own spot, so the first waypoint must already lead forward
  // from where the car stands.
  float previousOffset = content::startPieceLayout(0).carSpot.offset;
  float previousAlong = content::startPieceLayout(0).carSpot.along;
  for (const engine::Transform* w : group->children()) {
    const Vec3 p = w->localPosition();
    // Each lies on pavement, ahead of the last and nearer the lanes.
    bool paved = false;
    // Walks the index list three at a time and stops at the first triangle that holds the point.
    // Height is ignored.
    for (size_t t = 0; t + 2 < surface.triangles.size() && !paved; t += 3) {
      const Vec3 &a = surface.vertices[surface.triangles[t]],
                 &b = surface.vertices[surface.triangles[t + 1]],
                 &c = surface.vertices[surface.triangles[t + 2]];
      // Each value tells which side of one edge the point lies on. For a = (0,0), b = (4,0), c =
      // (0,4), the point (1,1) gives 4, 8 and 4, all of one sign, so it is inside; (5,1) gives 4
      // and -8 for the first two, so it is outside.
      const float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
      const float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
      const float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
      // Only mixed signs rule a point out, so either winding order works and a point exactly on an
      // edge, with a zero, counts as paved.
      paved = !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
    }
    EXPECT_TRUE(paved) << w->gameObject().name();
    EXPECT_GT(p.x, previousAlong);
    // Equal offsets are allowed, so waypoints may run straight along a lane, but none may swing
    // back toward the apron.
    EXPECT_LE(p.y, previousOffset);
    previousAlong = p.x;
    previousOffset = p.y;
  }
  EXPECT_NEAR(previousOffset, hw::laneCentre(4), 1e-4f) << "the last waypoint is on the right lane";
}

TEST_F(RoadSegmentVisualTest, TrafficPostsSpawnCarsAlongTheirLanes) {
  for (int type = 0; type < kRoadSegmentTypes; ++type) {
    SCOPED_TRACE("piece " + std::to_string(type));
    GameObject& piece = content::buildRoadSegmentVisual(scene(), type);
    placeFirst(piece, 23.f * static_cast<float>(type) - 10.f, Vec3(10.f, 0.f, -4.f));
    const engine::Transform* posts = piece.transform().find("TrafficPosts");
    ASSERT_NE(posts, nullptr);
    const game::RoadPath& path = content::roadSegmentPath(type);
    // Indexed by lane number 1 to 4; slot 0 is unused.
    int perLane[5] = {};
    for (const engine::Transform* post : posts->children()) {
      const GameObject& o = post->gameObject();
      EXPECT_EQ(o.layer(), game::layers::kTrafficWaypoints);
      ASSERT_EQ(o.tag().size(), 2u);
      // The second character of the tag is the lane digit, so '3' - '0' gives 3. The length is
      // asserted before it is read, and the range before it is used as an index.
      const int lane = o.tag()[1] - '0';
      ASSERT_GE(lane, 1);
      ASSERT_LE(lane, 4);
      ++perLane[lane];
      // On its lane's centre line.
      const Vec3 local = piece.transform().inverseTransformPoint(post->position());
      float nearest = 1e9f, along = 0.f;
      // Samples the lane's centre line every 0.25 m. A post on the line is then at most about
      // 0.125 m from a sample, which is why the limit below is 0.15. The best distance along the
      // road is kept to look up the road's direction there.
      for (float s = 0.f; s <= path.length(); s += 0.25f) {
        const float dist = glm::distance(path.point(s, hw::laneCentre(lane)), local);
        if (dist < nearest) nearest = dist, along = s;
      }
      EXPECT_LT(nearest, 0.15f);
      // A car spawned here: the post's world Euler angles with 90 added to the first.
      Vec3 e = post->eulerAngles();
      e.x += 90.f;
      const Quat car = engine::QuatMath::Euler(e);
      const Vec3 road = piece.transform().transformDirection(path.at(along).forward);
      // On a curve the direction changes with distance, so the car is compared with the road at
      // its own post. 0.999 allows about 2.5 degrees.
      EXPECT_GT(glm::dot(car * Vec3(0.f, 0.f, 1.f), road), 0.999f)
          << "spawned car faces along its lane";
      EXPECT_GT(glm::dot(car * Vec3(0.f, 1.f, 0.f), Vec3(0.f, 1.f, 0.f)), 0.999f) << "and upright";
    }
    for (int lane = 1; lane <= 4; ++lane) EXPECT_GE(perLane[lane], 3) << "lane " << lane;
    scene().destroy(piece);
    scene().flushDestroyed();
  }
}

TEST_F(RoadSegmentVisualTest, MarkersAndTheExtenderAreWhereLaterPartsExpect) {
  for (int type = 0; type < kRoadSegmentTypes; ++type) {
    SCOPED_TRACE("piece " + std::to_string(type));
    GameObject& piece = content::buildRoadSegmentVisual(scene(), type);
    const content::SegmentLayout& layout = content::roadSegmentLayout(type);
    // The groups are found by name, so renaming one breaks this lookup; an empty group fails as
    // well.
    for (const char* group : {"CassettePoints", "PropPoints", "RoadblockPoints"}) {
      const engine::Transform* g = piece.transform().find(group);
      ASSERT_NE(g, nullptr) << group;
      EXPECT_GT(g->childCount(), 0) << group;
    }
    for (const content::RoadMarker& c : layout.cassettePoints) {
      EXPECT_GE(c.lane, 1);
      EXPECT_NEAR(c.offset, hw::laneCentre(c.lane), 1e-5f);
    }
    for (const content::RoadMarker& p : layout.propPoints)
      EXPECT_TRUE(p.offset < hw::kRailLeft || p.offset > hw::kRailRight)
          << "props stand off the road";
    // Roadblock cars spawn by the same rule as traffic.
    for (const content::RoadMarker& r : layout.roadblockPoints) {
      const engine::Transform* marker = piece.transform().find("RoadblockPoints")->child(0);
      placeFirst(piece, 80.f);
      Vec3 e = marker->eulerAngles();
      e.x += 90.f;
      const Vec3 road =
          piece.transform().transformDirection(content::roadSegmentPath(type).at(r.along).forward);
      EXPECT_GT(glm::dot(engine::QuatMath::Euler(e) * Vec3(0.f, 0.f, 1.f), road), 0.999f);
    }
    // The extender lies across the whole road near the piece's end.
    const engine::Transform* zone = piece.transform().find("RoadExtenderZone");
    ASSERT_NE(zone, nullptr);
    // The half size is doubled to get the full width. A narrower zone would let a car pass beside
    // it without crossing it.
    EXPECT_GT(layout.extender.halfSize.y * 2.f, hw::kSurfaceRight - hw::kSurfaceLeft);
    // Multiplying by (1, 1, 0) drops the height, so the distance is measured in plan.
    const float toEnd = glm::distance(layout.extender.centre * Vec3(1.f, 1.f, 0.f),
                                      layout.end * Vec3(1.f, 1.f, 0.f));
    EXPECT_LT(toEnd, 30.f);
    // The centre is farther from the end than the zone's half length, so the zone finishes before
    // the piece does.
    EXPECT_GT(toEnd, layout.extender.halfSize.x);
    scene().destroy(piece);
    scene().flushDestroyed();
  }
}

TEST_F(RoadSegmentVisualTest, RoadReachesBeyondTheFogWhenItExtends) {
  // The car crosses a piece's extender near its end; the road then has the rest of
  // that piece and three more ahead, and before the next crossing still the rest
  // of the piece plus two: with the shortest pieces that must outrun the fog.
  constexpr float kFogReach = 350.f;  // metres the player can see
  float shortest = 1e9f;
  // The shortest type stands in for both pieces that follow, which is the worst case whatever
  // order the road takes.
  for (int type = 0; type < kRoadSegmentTypes; ++type)
    shortest = std::min(shortest, content::roadSegmentLayout(type).length);
  for (int type = 0; type < kRoadSegmentTypes; ++type) {
    const content::SegmentLayout& l = content::roadSegmentLayout(type);
    const float afterTrigger =
        glm::distance(l.extender.centre * Vec3(1.f, 1.f, 0.f), l.end * Vec3(1.f, 1.f, 0.f));
    // With an extender 20 m before the end, for example, the shortest piece would have to be
    // longer than 165 m, since 20 + 2 * 165 is just 350.
    EXPECT_GT(afterTrigger + 2.f * shortest, kFogReach) << "piece " << type;
  }
}

TEST_F(RoadSegmentVisualTest, MarkingsAndLampsRunOnInStepAcrossJoins) {
  for (int type = 0; type < kRoadSegmentTypes; ++type) {
    SCOPED_TRACE("piece " + std::to_string(type));
    GameObject& piece = content::buildRoadSegmentVisual(scene(), type);
    const game::RoadPath& path = content::roadSegmentPath(type);
    const engine::Mesh& lines = *piece.transform()
                                     .find("LaneLines")
                                     ->gameObject()
                                     .getComponent<engine::MeshFilter>()
                                     ->sharedMesh;
    // Nearest paint on the middle lane line to the piece's start and end: a dash
    // begins at the start, and the end falls in the gap before the next dash.
    auto onMiddleLine = [&](const Vec3& v) {
      // Compares a vertex with points every 0.5 m along the centre line, at the height of the
      // paint. Paint belonging to other lines lies too far to the side to count.
      for (float s = 0.f; s <= path.length(); s += 0.5f)
        if (glm::distance(v, path.point(s, 0.f, hw::kMarkingLift)) < 0.5f) return true;
      return false;
    };
    float fromStart = 1e9f, fromEnd = 1e9f;
    for (const Vec3& v : lines.vertices) {
      if (!onMiddleLine(v)) continue;
      fromStart = std::min(fromStart, glm::distance(v, path.point(0.f, 0.f, hw::kMarkingLift)));
      fromEnd =
          std::min(fromEnd, glm::distance(v, path.point(path.length(), 0.f, hw::kMarkingLift)));
    }
    // A dash starting exactly at the piece's start has its corners half a line width to either
    // side of the centre, so that is the smallest distance possible.
    EXPECT_NEAR(fromStart, 0.5f * hw::kLineWidth, 1e-3f);
    // The last dash ends one gap before the piece does, and its corner is half a line width aside,
    // so the distance is the long side of a right triangle. A 4 m gap with a half width of 0.1 m
    // would give about 4.001 m.
    EXPECT_NEAR(fromEnd, std::hypot(hw::kDashPeriod - hw::kDashLength, 0.5f * hw::kLineWidth),
                0.02f);

    const content::SegmentLayout& layout = content::roadSegmentLayout(type);
    ASSERT_FALSE(layout.lamps.empty());
    // The stretch before the first lamp and the stretch after the last must add up to one spacing.
    // If the spacing were 40 m and the first lamp stood 15 m in, the last would have to stand 25 m
    // before the end.
    const float gap = layout.lamps.front().along + (layout.length - layout.lamps.back().along);
    EXPECT_NEAR(gap, hw::kLampSpacing, 1e-3f) << "lamps keep their spacing across the join";
    for (size_t i = 1; i < layout.lamps.size(); ++i)
      EXPECT_NEAR(layout.lamps[i].along - layout.lamps[i - 1].along, hw::kLampSpacing, 1e-3f);
    scene().destroy(piece);
    scene().flushDestroyed();
  }
}

TEST_F(RoadSegmentVisualTest, LampsGlowAndThrowPoolsDown) {
  GameObject& piece = content::buildRoadSegmentVisual(scene(), 6);
  placeFirst(piece, 200.f);
  const auto pools = piece.getComponentsInChildren<engine::Projector>();
  // One light pool per lamp in the layout; a lamp without its projector, or an extra one, fails
  // here.
  ASSERT_EQ(pools.size(), content::roadSegmentLayout(6).lamps.size());
  for (const engine::Projector* p : pools) {
    EXPECT_LT(p->transform().forward().y, -0.999f);
    EXPECT_GT(p->strength(), 0.f);
    // The head hangs over the paved road (the arm reaches in from the side).
    const Vec3 local = piece.transform().inverseTransformPoint(p->transform().position());
    const game::RoadPath& path = content::roadSegmentPath(6);
    // Finds the nearest centre-line sample in plan, then projects the offset onto the road's right
    // direction there. The result is signed, negative to the left, so it can be compared with both
    // edges even on a curve.
    float nearest = 1e9f, across = 0.f;
    for (float s = 0.f; s <= path.length(); s += 0.5f) {
      const Vec3 c = path.at(s).position;
      const float d = glm::distance(Vec3(c.x, c.y, 0.f), Vec3(local.x, local.y, 0.f));
      if (d < nearest)
        nearest = d,
        across = glm::dot(Vec3(local.x, local.y, 0.f) - Vec3(c.x, c.y, 0.f), path.at(s).right);
    }
    EXPECT_GT(across, hw::kSurfaceLeft);
    EXPECT_LT(across, hw::kSurfaceRight + 1.f);
    EXPECT_GT(local.z, 9.f);
  }
  const auto lenses = piece.transform().find("StreetLamps")->child(0)->find("Lens");
  ASSERT_NE(lenses, nullptr);
  const engine::Color glow =
      lenses->gameObject().getComponent<engine::MeshRenderer>()->sharedMaterial->getColor(
          "_EmissionColor");
  // Above 1 the emission is brighter than a full-strength plain colour.
  EXPECT_GT(glow.r, 1.f);
}

TEST_F(RoadSegmentVisualTest, SurfaceHoldsOnlyTheDrivableRoad) {
  for (int type = 0; type < kRoadSegmentTypes; ++type) {
    SCOPED_TRACE("piece " + std::to_string(type));
    const content::HighwayMeshes& m = content::roadSegmentMeshes(type);
    testing_models::expectSoundMesh(*m.surface, "surface");
    const game::RoadPath& path = content::roadSegmentPath(type);
    // The rise can have either sign, so the limits are sorted: a rise of 3 allows heights from 0
    // to 3, and a rise of -3 allows -3 to 0.
    const float low = std::min(0.f, path.rise()), high = std::max(0.f, path.rise());
    for (const Vec3& v : m.surface->vertices) {
      ASSERT_GE(v.z, low - 1e-4f) << "the verge is not part of the drivable surface";
      ASSERT_LE(v.z, high + 1e-4f) << "nor are the rails";
    }
    for (const Vec3& n : m.surface->normals) EXPECT_GT(n.z, 0.99f) << "the surface faces up";
    // The triangle limit is for the whole piece, so the parts are added up; making one finer
    // leaves less for the others.
    size_t triangles = 0;
    for (const engine::MeshPtr& part :
         {m.surface, m.laneLines, m.edgeLine, m.verge, m.rails, m.railPosts, m.reflectors}) {
      testing_models::expectSoundMesh(*part, part->name);
      triangles += part->triangleCount();
    }
    EXPECT_LT(triangles, 9000u);
    // The rail boxes for the colliders run end to end on each side.
    const content::SegmentLayout& l = content::roadSegmentLayout(type);
    ASSERT_GE(l.guardRails.size(), 4u);
    // The boxes alternate between the two sides, so the next box on the same side is two places
    // on: 0 joins 2, and 1 joins 3.
    for (size_t i = 2; i < l.guardRails.size(); ++i) {
      const content::RoadBox &a = l.guardRails[i - 2], &b = l.guardRails[i];
      // A box's length runs along its own x. One centred at 5 with a half length of 5 ends at 10,
      // where the next, centred at 15, should begin.
      const Vec3 aEnd = a.centre + a.rotation * Vec3(a.halfSize.x, 0.f, 0.f);
      const Vec3 bStart = b.centre - b.rotation * Vec3(b.halfSize.x, 0.f, 0.f);
      EXPECT_LT(glm::distance(aEnd, bStart), 0.15f);
    }
  }
}

TEST_F(RoadSegmentVisualTest, RefusesUnknownPieces) {
  // The first index outside the range at either end, where an off-by-one in the bounds check would
  // show.
  for (int bad : {-1, kRoadSegmentTypes})
    EXPECT_THROW(content::buildRoadSegmentVisual(scene(), bad), std::out_of_range);
  EXPECT_THROW(content::buildStartPieceVisual(scene(), 1), std::out_of_range);
}

}  // namespace
