#pragma once
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace content {

// The silhouettes of the traffic, told apart by outline and height first.
enum class TrafficShape { Saloon, Hatchback, Estate, Minivan, Pickup, BoxVan, Bus, Lorry, Taxi };

// One kind of traffic car: its measures, its drive and how often each lane sees it.
// The car's origin is on the ground midway between its axles; +z is forward.
struct TrafficKind {
  std::string name;
  TrafficShape shape;
  float length;                        // metres, bumper to bumper
  float width;                         // metres
  float height;                        // metres, ground to roof
  float wheelbase;                     // metres, rear axle to front axle
  float frontOverhang;                 // metres, front axle to the nose
  float wheelRadius;                   // metres
  float track;                         // metres, wheel centre to wheel centre across an axle
  float mass;                          // kg
  float topSpeed;                      // km/h, before the fast lanes' extra
  float torque;                        // newton-metres before the final drive
  int engineVoice;                     // which traffic engine loop, 1..4 (small car .. lorry)
  float enginePitch;                   // playback rate of that loop
  std::vector<engine::Color> palette;  // paints it comes in
  int laneWeight[4];                   // entries in the Cars list of each lane's posts, lanes 1..4

  float tailZ() const { return 0.5f * wheelbase + frontOverhang - length; }  // metres
  float noseZ() const { return 0.5f * wheelbase + frontOverhang; }           // metres
};

// Every traffic kind, by index.
const std::vector<TrafficKind>& trafficKinds();

}  // namespace content
