#include "content/road/HighwayMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/common/ShapeBuilder.h"
#include "engine/core/Mathf.h"
#include "game/world/HighwayLayout.h"

namespace content {

using engine::Color;
using engine::Mat4;
using engine::Vec3;
namespace hw = game::highway;

namespace {

constexpr float kStep = 6.f;               // metres between cross-sections
constexpr float kVergeDrop = 0.35f;        // metres the ground falls beside the road
constexpr float kVergeWidth = 7.f;         // metres
constexpr float kFarGround = 300.f;        // metres of dark ground out to each side, into the fog
constexpr float kPostSpacing = 6.f;        // metres
constexpr float kReflectorSpacing = 12.f;  // metres

// The steel of a guard rail, metres above the road: the closed panel under the main
// beam, and the beams above it, the top one level with the top of the rails' wall.
struct RailBand {
  float bottom, top;
};
constexpr RailBand kRailBands[] = {
    {0.05f, hw::kRailTop}, {1.05f, 1.3f}, {hw::kRailWallTop - 0.25f, hw::kRailWallTop}};
const Vec3 kUp(0.f, 0.f, 1.f);

// Cross-section positions along the stretch: every kStep metres and both ends.
std::vector<float> stations(const HighwayStretch& st) {
  std::vector<float> s;
  for (float v = st.from; v < st.to - 1e-3f; v += kStep) s.push_back(v);
  s.push_back(st.to);
  return s;
}

Mat4 placeAlong(const RoadPath& path, float s, float offset, float lift, float extraTurn = 0.f) {
  const RoadPath::Frame f = path.at(s);
  Mat4 m = glm::translate(Mat4(1.f), path.point(s, offset, lift));
  return glm::rotate(m, (f.heading + extraTurn) * engine::Mathf::kDeg2Rad, kUp);
}

}  // namespace

HighwayMeshes buildHighwayMeshes(const RoadPath& path, const HighwayStretch& st,
                                 const std::string& name) {
  auto rightEdge = [&](float s) { return st.rightEdge ? st.rightEdge(s) : hw::kSurfaceRight; };
  const std::vector<float> s = stations(st);
  ShapeBuilder surface, white, yellow, verge, rails, posts, reflectors;

  // Asphalt, shaded a touch lighter on the shoulders and the apron.
  const Color lane(1.f), shoulder(0.8f, 0.8f, 0.82f, 1.f), apron(1.2f, 1.2f, 1.25f, 1.f);
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    const float a = s[i], b = s[i + 1];
    const float ea = rightEdge(a), eb = rightEdge(b);
    const float cuts[] = {hw::kSurfaceLeft, hw::kLeftEdge, -hw::kLaneWidth, 0.f,
                          hw::kLaneWidth,   hw::kRightEdge};
    for (int k = 0; k < 5; ++k) {
      surface.setColor(k == 0 ? shoulder : lane);
      surface.quadFacing(path.point(a, cuts[k]), path.point(b, cuts[k]), path.point(b, cuts[k + 1]),
                         path.point(a, cuts[k + 1]), kUp);
    }
    surface.setColor(shoulder);
    surface.quadFacing(path.point(a, hw::kRightEdge), path.point(b, hw::kRightEdge),
                       path.point(b, hw::kSurfaceRight), path.point(a, hw::kSurfaceRight), kUp);
    if (ea > hw::kSurfaceRight + 1e-3f || eb > hw::kSurfaceRight + 1e-3f) {
      surface.setColor(apron);
      surface.quadFacing(path.point(a, hw::kSurfaceRight), path.point(b, hw::kSurfaceRight),
                         path.point(b, eb), path.point(a, ea), kUp);
    }

    // Solid edge lines, yellow on the left, white on the right.
    const float ly = hw::kLeftEdge + 0.15f, ry = hw::kRightEdge - 0.15f, h = hw::kEdgeLineWidth / 2;
    yellow.quadFacing(
        path.point(a, ly - h, hw::kMarkingLift), path.point(b, ly - h, hw::kMarkingLift),
        path.point(b, ly + h, hw::kMarkingLift), path.point(a, ly + h, hw::kMarkingLift), kUp);
    white.quadFacing(
        path.point(a, ry - h, hw::kMarkingLift), path.point(b, ry - h, hw::kMarkingLift),
        path.point(b, ry + h, hw::kMarkingLift), path.point(a, ry + h, hw::kMarkingLift), kUp);

    // Ground: the verge falls away, then flat dark land out to the fog.
    const float vl = hw::kSurfaceLeft, vr0a = ea, vr0b = eb;
    verge.quadFacing(path.point(a, vl - kVergeWidth, -kVergeDrop),
                     path.point(b, vl - kVergeWidth, -kVergeDrop), path.point(b, vl),
                     path.point(a, vl), kUp);
    verge.quadFacing(path.point(a, vl - kFarGround, -kVergeDrop),
                     path.point(b, vl - kFarGround, -kVergeDrop),
                     path.point(b, vl - kVergeWidth, -kVergeDrop),
                     path.point(a, vl - kVergeWidth, -kVergeDrop), kUp);
    verge.quadFacing(path.point(a, vr0a), path.point(b, vr0b),
                     path.point(b, vr0b + kVergeWidth, -kVergeDrop),
                     path.point(a, vr0a + kVergeWidth, -kVergeDrop), kUp);
    verge.quadFacing(path.point(a, vr0a + kVergeWidth, -kVergeDrop),
                     path.point(b, vr0b + kVergeWidth, -kVergeDrop),
                     path.point(b, vr0b + kFarGround, -kVergeDrop),
                     path.point(a, vr0a + kFarGround, -kVergeDrop), kUp);

    // Guard rails as tall as the wall a car meets: a closed steel panel from the road up
    // to the main beam, and two more beams up to over every roof, each with a face
    // toward the road, a top and a back.
    for (int side : {-1, 1}) {
      const float da = side < 0 ? hw::kRailLeft : ea + 0.5f;
      const float db = side < 0 ? hw::kRailLeft : eb + 0.5f;
      const float back = -0.06f * static_cast<float>(side);  // metres, away from the road
      const Vec3 towardRoad = path.at(a).right * static_cast<float>(-side);
      for (const RailBand& band : kRailBands) {
        const Vec3 fa0 = path.point(a, da, band.bottom), fb0 = path.point(b, db, band.bottom);
        const Vec3 fa1 = path.point(a, da, band.top), fb1 = path.point(b, db, band.top);
        const Vec3 ba0 = path.point(a, da - back, band.bottom),
                   bb0 = path.point(b, db - back, band.bottom);
        const Vec3 ba1 = path.point(a, da - back, band.top),
                   bb1 = path.point(b, db - back, band.top);
        rails.quadFacing(fa0, fb0, fb1, fa1, towardRoad);
        rails.quadFacing(fa1, fb1, bb1, ba1, kUp);
        rails.quadFacing(ba0, bb0, bb1, ba1, -towardRoad);
      }
    }
  }

  // Dashed lane lines: 3 m of paint every 12 m, counted from the piece's start,
  // so a piece whose length is a whole number of periods meets the next one in step.
  const float dashStart = std::ceil(st.from / hw::kDashPeriod) * hw::kDashPeriod;
  for (float d0 = dashStart; d0 + hw::kDashLength <= st.to + 1e-3f; d0 += hw::kDashPeriod) {
    const float d1 = d0 + hw::kDashLength, h = hw::kLineWidth / 2;
    for (float x : {-hw::kLaneWidth, 0.f, hw::kLaneWidth})
      white.quadFacing(
          path.point(d0, x - h, hw::kMarkingLift), path.point(d1, x - h, hw::kMarkingLift),
          path.point(d1, x + h, hw::kMarkingLift), path.point(d0, x + h, hw::kMarkingLift), kUp);
  }

  // Posts behind the beams and reflectors on their faces.
  const float postStart = std::ceil(st.from / kPostSpacing) * kPostSpacing;
  for (float p = postStart; p < st.to - 1e-3f; p += kPostSpacing)
    for (int side : {-1, 1}) {
      const float d = side < 0 ? hw::kRailLeft - 0.12f : rightEdge(p) + 0.5f + 0.12f;
      posts.setPlacement(placeAlong(path, p, d, 0.f));
      posts.box({0.f, 0.f, 0.5f * hw::kRailWallTop}, {0.06f, 0.06f, 0.5f * hw::kRailWallTop});
      const bool reflector = std::fabs(std::remainder(p, kReflectorSpacing)) < 1e-3f;
      if (reflector) {
        const float f = side < 0 ? hw::kRailLeft + 0.005f : rightEdge(p) + 0.5f - 0.005f;
        reflectors.setPlacement(placeAlong(path, p, f, 0.f));
        const Vec3 towardRoad(0.f, side < 0 ? 1.f : -1.f, 0.f);
        reflectors.quadFacing({-0.06f, 0.f, 0.6f}, {0.06f, 0.f, 0.6f}, {0.06f, 0.f, 0.72f},
                              {-0.06f, 0.f, 0.72f}, towardRoad);
      }
    }

  HighwayMeshes m;
  m.surface = surface.build(name + "Surface");
  m.laneLines = white.build(name + "LaneLines");
  m.edgeLine = yellow.build(name + "EdgeLine");
  m.verge = verge.build(name + "Verge");
  m.rails = rails.build(name + "Rails");
  m.railPosts = posts.build(name + "RailPosts");
  m.reflectors = reflectors.build(name + "Reflectors");
  return m;
}

StartDressing buildStartDressing(const RoadPath& path, float gantryAlong, float lineAlong,
                                 float apronFrom, float apronTo) {
  constexpr float kGantryHeight = 6.5f;  // metres, underside of the beam
  ShapeBuilder gantry, cyan, magenta, line;
  for (float d : {apronFrom, apronTo}) {
    gantry.setPlacement(placeAlong(path, gantryAlong, d, 0.f));
    gantry.box({0.f, 0.f, 0.5f * kGantryHeight + 0.3f},
               {0.25f, 0.25f, 0.5f * kGantryHeight + 0.3f});
  }
  const float mid = 0.5f * (apronFrom + apronTo), half = 0.5f * (apronTo - apronFrom);
  gantry.setPlacement(placeAlong(path, gantryAlong, mid, 0.f));
  gantry.box({0.f, 0.f, kGantryHeight + 0.45f}, {0.35f, half + 0.25f, 0.45f});
  // Two tubes along the beam's face toward the car (ahead, +x), and one down each post.
  cyan.setPlacement(placeAlong(path, gantryAlong, mid, 0.f));
  cyan.box({0.4f, 0.f, kGantryHeight + 0.2f}, {0.05f, half - 0.2f, 0.05f});
  magenta.setPlacement(placeAlong(path, gantryAlong, mid, 0.f));
  magenta.box({0.4f, 0.f, kGantryHeight + 0.65f}, {0.05f, half - 0.2f, 0.05f});
  for (float d : {apronFrom, apronTo}) {
    magenta.setPlacement(placeAlong(path, gantryAlong, d, 0.f));
    magenta.box({0.3f, 0.f, 0.5f * kGantryHeight}, {0.04f, 0.04f, 0.5f * kGantryHeight - 0.3f});
  }
  // Chequers: two rows of 0.5 m squares, every other one painted.
  constexpr float kSquare = 0.5f;  // metres
  int k = 0;
  for (float d = apronFrom + 0.5f; d + kSquare <= apronTo - 0.5f; d += kSquare, ++k)
    for (int row = 0; row < 2; ++row) {
      if ((k + row) % 2 != 0) continue;
      const float a = lineAlong + kSquare * static_cast<float>(row), b = a + kSquare;
      line.quadFacing(path.point(a, d, hw::kMarkingLift), path.point(b, d, hw::kMarkingLift),
                      path.point(b, d + kSquare, hw::kMarkingLift),
                      path.point(a, d + kSquare, hw::kMarkingLift), kUp);
    }
  StartDressing out;
  out.gantry = gantry.build("StartGantry");
  out.neonCyan = cyan.build("StartNeonCyan");
  out.neonMagenta = magenta.build("StartNeonMagenta");
  out.startLine = line.build("StartLine");
  return out;
}

engine::MeshPtr lampPoleMesh() {
  static const engine::MeshPtr mesh = [] {
    ShapeBuilder b;
    const float h = hw::kLampHeight;
    b.box({0.f, 0.f, 0.25f}, {0.22f, 0.22f, 0.25f});                                // footing
    b.box({0.f, 0.f, 0.5f * h}, {0.1f, 0.1f, 0.5f * h});                            // pole
    b.box({0.f, 0.5f * kLampReach, h + 0.12f}, {0.06f, 0.5f * kLampReach, 0.06f});  // arm
    b.box({0.f, kLampReach, h}, {0.28f, 0.55f, 0.1f});                              // head
    return b.build("LampPole");
  }();
  return mesh;
}

engine::MeshPtr lampLensMesh() {
  static const engine::MeshPtr mesh = [] {
    ShapeBuilder b;
    const float h = hw::kLampHeight - 0.105f;
    b.quadFacing({-0.22f, kLampReach - 0.48f, h}, {0.22f, kLampReach - 0.48f, h},
                 {0.22f, kLampReach + 0.48f, h}, {-0.22f, kLampReach + 0.48f, h}, {0.f, 0.f, -1.f});
    return b.build("LampLens");
  }();
  return mesh;
}

}  // namespace content
