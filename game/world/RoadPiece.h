#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MathTypes.h"

namespace game {

class RoadPath;

// The lanes of one road piece: which piece a segment is and where its lanes run,
// for the segments, the traffic and the driver bot alike. The piece's own frame has
// the road along +x, its right along +y and up along +z (see RoadPath).
class RoadPiece : public engine::Behaviour {
  ENGINE_COMPONENT(RoadPiece)
 public:
  int type = 0;                    // segment type 0..10
  bool start = false;              // a start piece (type is then its scenery)
  const RoadPath* road = nullptr;  // the centre line, set by whoever lays the piece

  // The piece's centre line; a piece laid without one is a fault of the scene.
  const RoadPath& path() const;
  // Metres right of the road's centre line of a world point over this piece;
  // `roadForward`, when given, receives the road's direction there (world, level).
  float lateralOffset(const engine::Vec3& world, engine::Vec3* roadForward = nullptr) const;
  // The lane (1..4) whose centre is nearest to a world point over this piece.
  int laneAt(const engine::Vec3& world) const;
  // The centre of `lane`, `ahead` metres further along the road than the point of
  // the centre line nearest `world` (world coordinates, on the road surface).
  engine::Vec3 lanePoint(const engine::Vec3& world, int lane, float ahead) const;

  // The piece whose road surface lies under a world point, or null off the road.
  // `ignoreLayers` are layers the downward ray passes through (the car itself).
  static RoadPiece* under(const engine::Vec3& world, uint32_t ignoreLayers);

  void fields(engine::FieldVisitor& v) override {
    v.field("type", type);
    v.field("start", start);
  }

 private:
  // Metres along the centre line of the point nearest a point in the piece's frame.
  float nearestAlong(const engine::Vec3& local) const;

  mutable std::vector<engine::Vec4> coarseWalk_;      // centre-line points (xyz) and their s (w)
  mutable const RoadPath* coarseWalkPath_ = nullptr;  // the path they were taken on
};

}  // namespace game
