#pragma once
#include "engine/core/MathTypes.h"

namespace content {

// Wheel indices of a car, in the order the physics car lays its wheel colliders.
enum CarWheel { kWheelFL = 0, kWheelFR = 1, kWheelRL = 2, kWheelRR = 3 };

// The measures of one car of the roster. The car's origin sits on the ground,
// midway between the axles; +z is forward, +x right, +y up.
struct CarDimensions {
  float length = 4.5f;          // metres, bumper to bumper
  float width = 1.9f;           // metres, body side to side
  float height = 1.15f;         // metres, ground to the roof's top
  float wheelbase = 2.6f;       // metres, rear axle to front axle
  float track = 1.6f;           // metres, wheel centre to wheel centre across an axle
  float wheelRadius = 0.33f;    // metres, tyre tread radius
  float wheelWidth = 0.26f;     // metres, tyre tread width
  float frontOverhang = 0.95f;  // metres, front axle to the nose
  float rearOverhang = 0.95f;   // metres, rear axle to the tail

  // Centre of a wheel, in the car's frame.
  engine::Vec3 wheelCentre(int wheel) const {
    const float x = (wheel == kWheelFL || wheel == kWheelRL ? -0.5f : 0.5f) * track;
    const float z = (wheel == kWheelFL || wheel == kWheelFR ? 0.5f : -0.5f) * wheelbase;
    return {x, wheelRadius, z};
  }
  float noseZ() const { return 0.5f * wheelbase + frontOverhang; }  // metres
  float tailZ() const { return -0.5f * wheelbase - rearOverhang; }  // metres
};

}  // namespace content
