#pragma once
#include "engine/render/Mesh.h"

namespace content {

// The shared meshes of one roster car, in the car's frame (origin on the ground
// between the axles). A part a car does not have is null.
struct CarMeshes {
  engine::MeshPtr body;  // painted panels
  engine::MeshPtr glass;
  engine::MeshPtr trim;  // black plastic
  engine::MeshPtr chrome;
  engine::MeshPtr stripes;
  engine::MeshPtr headLights;
  engine::MeshPtr tailLights;
  engine::MeshPtr underbody;
  engine::MeshPtr cabin;  // the dark inside of the greenhouse, seen through the glass
  // One wheel about its own centre, its outer face toward +x; it spins about x.
  engine::MeshPtr tyre;
  engine::MeshPtr rim;
};

// Built on first use and shared by every copy of the car.
const CarMeshes& carMeshes(int carNumber);

}  // namespace content
