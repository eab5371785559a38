#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

class RoadPath;

// Which road piece a segment is, so that a driver can find its lane on it.
class RoadPiece : public engine::Behaviour {
  ENGINE_COMPONENT(RoadPiece)
 public:
  int type = 0;        // segment type 0..10
  bool start = false;  // a start piece (type is then its scenery)
  const RoadPath& path() const;
  // Metres right of the road's centre line of a world point over this piece;
  // `roadForward`, when given, receives the road's direction there (world, level).
  float lateralOffset(const engine::Vec3& world, engine::Vec3* roadForward = nullptr) const;
  void fields(engine::FieldVisitor& v) override {
    v.field("type", type);
    v.field("start", start);
  }

 private:
  mutable std::vector<engine::Vec4> coarseWalk_;      // centre-line points (xyz) and their s (w)
  mutable const RoadPath* coarseWalkPath_ = nullptr;  // the path they were taken on
};

// The eleven segment templates (types 0..10) and the start piece of scenery 0,
// with their road surface and guard-rail colliders, the road extender trigger
// and, on the start piece, the intro waypoints. Each root is laid by the road
// builder with world Euler (-90, heading, -90), so in its own frame the road runs
// along +x with +z up; child 0 is the attach point of the next segment; the start
// piece's child 1 is the car's spot.
engine::Template highwaySegment(int type);
engine::Template startPiece(int scenery);
// Just the looks of a road piece without its game parts (scenes without a road builder).
engine::GameObject& buildHighwayLooks(engine::Scene& scene, int type);

}  // namespace content
