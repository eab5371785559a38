#pragma once
#include <vector>

#include "engine/core/MathTypes.h"

namespace game {

// The centre line of one road piece in the piece's own frame: the road starts at
// the origin running along +x, +y is the road's right and +z is up. The plan is
// a chain of straights and arcs; the height is one smooth rise and fall (a crest
// or a dip) that starts and ends level.
class RoadPath {
 public:
  struct Piece {
    float length;  // metres along the centre line
    float turn;    // degrees turned over the piece, positive to the right; 0 straight
  };
  RoadPath(std::vector<Piece> pieces, float rise);

  struct Frame {
    engine::Vec3 position;  // on the centre line, at road height
    float heading;          // degrees from +x, positive to the right
    engine::Vec3 forward;   // level, along the road
    engine::Vec3 right;     // level, to the road's right
  };
  // s in metres from the start; beyond either end the road runs on straight.
  Frame at(float s) const;
  // The road surface point `offset` metres right of the centre line, raised by `lift`.
  engine::Vec3 point(float s, float offset, float lift = 0.f) const;

  float length() const { return length_; }  // metres
  float totalTurn() const;                  // degrees
  float rise() const { return rise_; }      // metres, signed peak height
  float heightAt(float s) const;            // metres

 private:
  std::vector<Piece> pieces_;
  float rise_;
  float length_ = 0.f;
};

}  // namespace game
