#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Merges the meshes of its object and of its active descendants into one mesh on
// its own object when it starts, so that a group of small pieces is drawn as one.
// The pieces' holders are switched off; everything is drawn with this object's
// material. Only plain mesh pieces belong under it: a piece's other components
// go off with it.
class MeshCombine : public engine::Behaviour {
  ENGINE_COMPONENT(MeshCombine)
 public:
  void start() override;
};

}  // namespace game
