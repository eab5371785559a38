#pragma once

namespace engine {

// How a force given to a rigid body is applied.
enum class ForceMode {
  Force,           // newtons, over the coming step (mass counts)
  Acceleration,    // m/s², over the coming step (mass ignored)
  Impulse,         // newton-seconds, at once (mass counts)
  VelocityChange,  // m/s, at once (mass ignored)
};

}  // namespace engine
