#pragma once
#include <vector>
#include "content/traffic/TrafficCars.h"

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace content {

// The eleven segment templates (types 0..10) and the start piece of scenery 0,
// with their road surface and guard-rail colliders, the road extender trigger
// and, on the start piece, the intro waypoints. Each root is laid by the road
// builder with world Euler (-90, heading, -90), so in its own frame the road runs
// along +x with +z up; child 0 is the attach point of the next segment; the start
// piece's child 1 is the car's spot.
// With `traffic`, every post under "TrafficPosts" becomes a traffic post of its
// lane with a trigger and that lane's Cars; without, the posts stay bare markers.
// With `roadblocks`, the point under "RoadblockPoints" becomes a roadblock spawn
// point picking from them, and no traffic is born on the stretch where a roadblock
// may stand.
engine::Template highwaySegment(int type, LaneCars traffic = {},
                                std::vector<engine::Template> roadblocks = {});
engine::Template startPiece(int scenery);
// Just the looks of a road piece without its game parts (scenes without a road builder).
engine::GameObject& buildHighwayLooks(engine::Scene& scene, int type);
// Two straight pieces' looks laid end to end as the road builder lays them, the first
// at the origin (the title's and the icon's empty road).
void buildStraightHighwayLooks(engine::Scene& scene);

}  // namespace content
