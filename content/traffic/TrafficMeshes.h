#pragma once
#include "engine/render/Mesh.h"

namespace content {

// The shared meshes of one traffic kind, in the car's frame. A part the kind does
// not have is null.
struct TrafficMeshes {
  engine::MeshPtr body;   // painted panels
  engine::MeshPtr cargo;  // a van's box or a lorry's trailer, in their own paint
  engine::MeshPtr glass;  // dark, glossy windows
  engine::MeshPtr trim;   // bumpers, grille, arches, chassis
  engine::MeshPtr headLights;
  engine::MeshPtr tailLights;   // always lit
  engine::MeshPtr brakeLights;  // lit brighter while the car brakes
  engine::MeshPtr sign;         // a taxi's roof sign, a bus's destination board
  engine::MeshPtr reflectors;   // a lorry's rear marking
  engine::MeshPtr tyre;         // one wheel about its centre, outer face toward +x
  engine::MeshPtr rim;
};

// Built on first use and shared by every copy of the kind.
const TrafficMeshes& trafficMeshes(int kind);

}  // namespace content
