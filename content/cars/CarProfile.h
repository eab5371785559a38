#pragma once
#include "content/cars/CarDescription.h"

namespace content {

// The side view of a car's body, read at any point along its length.
class CarProfile {
 public:
  explicit CarProfile(const CarDescription& car);

  struct Slice {
    float bottom;     // metres, lower edge (raised over the wheel arches)
    float top;        // metres, deck edge at the sides (raised into fender humps)
    float centreTop;  // metres, deck height on the centre line
    float halfWidth;  // metres
  };
  // z in metres along the car (its origin between the axles).
  Slice at(float z) const;
  float zAt(float along) const;  // metres, for a fraction of the length from the tail
  // Half width of the deck's top edge at z (where the cabin sits).
  float deckHalfWidth(float z) const;
  // The foremost z at which the deck edge still reaches `height`, scanning back
  // from the nose (the rear-most, scanning forward from the tail, when !fromNose).
  float faceAt(float height, bool fromNose) const;
  float archRadius() const { return archRadius_; }  // metres

 private:
  const CarDescription& car_;
  float archRadius_;
};

}  // namespace content
