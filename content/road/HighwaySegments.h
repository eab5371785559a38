#pragma once
#include "engine/core/Template.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

// Lanes of the highway in a segment's road space (x right, y up, z along the road).
inline constexpr int kHighwayLanes = 4;
inline constexpr float kHighwayLaneWidth = 3.6f;  // metres
float laneCentre(int lane);                       // lane 0 leftmost, metres from the road centre

// The eleven segment templates (types 0..10) and the start piece of scenery 0.
// Each root is laid by the road builder with world Euler (-90, heading, -90), so
// in its own frame the road runs along +x with +z up; child 0 is the attach point
// of the next segment; the start piece's child 1 is the car's spot.
engine::Template highwaySegment(int type);
// Just the looks of a straight stretch of highway from 0 to `length` along the
// z axis of `parent` (for scenes without a road builder).
void buildHighwayLooks(engine::Scene& scene, engine::Transform& parent, float length);
engine::Template startPiece(int scenery);

}  // namespace content
