#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// Builds road piece `type` (0..10, see SegmentCatalog.h) at the scene's root, in
// its own frame: +x along the road, +y to its right, +z up (the game stands a
// piece's root at world Euler angles (-90, heading, -90)). Child 0 is the attach
// point "AttachPoint" at the piece's end, turned about +z by the piece's turn.
// Named children the game uses: "RoadSurface" (only the drivable surface, for
// the road's collider), "GuardRails" (the beams), "RoadExtenderZone" (where the
// extender's trigger goes), and empty markers under "TrafficPosts" (tagged
// "L1".."L4", on the traffic waypoints' layer), "CassettePoints", "PropPoints" and
// "RoadblockPoints". Throws std::out_of_range for an unknown type.
engine::GameObject& buildRoadSegmentVisual(engine::Scene& scene, int type);

// Builds the start piece of `scenery` (only 0, "Test Track"): the highway with a
// wide apron on its right where the car waits. Child 0 is its attach point,
// child 1 the car's spot "CarSpot", whose world rotation faces a car along the
// road once the piece has its (-90, heading, -90) turn; "IntroWaypoints" holds
// empty markers "IntroWaypoint1".."IntroWaypoint3" leading onto lane 4.
// Throws std::out_of_range for another scenery.
engine::GameObject& buildStartPieceVisual(engine::Scene& scene, int scenery);

}  // namespace content
