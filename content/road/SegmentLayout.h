#pragma once
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace content {

// A place on a road piece where the game puts something (a traffic post, a
// cassette, a prop, a roadblock), in the piece's own frame (+x along the road, +y right, +z up).
struct RoadMarker {
  std::string name;    // name of the empty marker object
  std::string tag;     // "L1".."L4" for traffic posts, else empty
  int layer = 0;       // the traffic waypoints' layer for traffic posts
  int lane = 0;        // 1..4 when the marker sits on a lane's centre, else 0
  float along = 0.f;   // metres along the centre line
  float offset = 0.f;  // metres right of the centre line
  engine::Vec3 position{0.f};
  // Turned about +z so that the marker's world Euler angles, with 90 degrees
  // added to the first angle, face a car along the road (traffic posts and
  // roadblock points spawn cars that way).
  engine::Quat rotation{1.f, 0.f, 0.f, 0.f};
};

// A box in the piece's frame: the road extender's trigger, the guard rails.
struct RoadBox {
  engine::Vec3 centre{0.f};
  engine::Quat rotation{1.f, 0.f, 0.f, 0.f};
  engine::Vec3 halfSize{0.f};  // metres
};

// What the road builder, the traffic and the spawners need to know about one piece.
struct SegmentLayout {
  std::string name;
  float length = 0.f;                    // metres along the centre line
  float turn = 0.f;                      // degrees, positive to the right
  engine::Vec3 end{0.f};                 // attach point, in the piece's frame
  std::vector<RoadMarker> trafficPosts;  // per lane, tag "L1".."L4", the traffic waypoints' layer
  std::vector<RoadMarker> cassettePoints;
  std::vector<RoadMarker> propPoints;
  std::vector<RoadMarker> roadblockPoints;
  std::vector<RoadMarker> introWaypoints;  // start pieces only
  RoadMarker carSpot;               // start pieces only; rotation faces the car along the road
  std::vector<RoadMarker> lamps;    // foot of each street lamp; the arm reaches along local +y
  RoadBox extender;                 // where the road extender's trigger goes
  std::vector<RoadBox> guardRails;  // one box per rail length
};

}  // namespace content
