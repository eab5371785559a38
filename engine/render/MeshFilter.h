#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh its object's MeshRenderer draws.
class MeshFilter : public Component {
  ENGINE_COMPONENT(MeshFilter)
 public:
  MeshPtr sharedMesh;

  // This object's own mesh: on first use a copy of the shared one, so that
  // editing it (waves) leaves every other holder of the shared mesh alone.
  Mesh& mesh();

 private:
  bool ownsMesh_ = false;
};

}  // namespace engine
