#pragma once
#include "engine/render/Mesh.h"

namespace content {

// A police car's own parts, over the saloon's body, in the car's frame (+z forward,
// +y up, origin on the ground midway between the axles).
struct PoliceCarMeshes {
  engine::MeshPtr band;       // the white band along both sides
  engine::MeshPtr lightBar;   // the roof bar's dark housing
  engine::MeshPtr redLamps;   // its left half
  engine::MeshPtr blueLamps;  // its right half
};
const PoliceCarMeshes& policeCarMeshes();

// Roadblock furniture, each about its own foot on the road (+x across, +z along).
struct BarrierMeshes {
  engine::MeshPtr red, white;  // the striped board
  engine::MeshPtr frame;       // legs and feet
  engine::MeshPtr lamps;       // the amber lamps on top
};
constexpr float kBarrierHeight = 1.05f;            // metres
const BarrierMeshes& barrierMeshes(float length);  // metres, across the road

struct ConeMeshes {
  engine::MeshPtr body, band, base;
};
constexpr float kConeHeight = 0.75f;  // metres
const ConeMeshes& coneMeshes();

struct SpikeStripMeshes {
  engine::MeshPtr strip, spikes, reflectors;
};
const SpikeStripMeshes& spikeStripMeshes(float length);  // metres, across the road

// Where the roof bar sits on the police car (metres, car frame).
engine::Vec3 lightBarCentre();

}  // namespace content
