#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Scene;
}

namespace content {

// Holds the test track's car at a steady throttle, so that `--scene TestTrack`
// drives off by itself. Tests switch it off and set the inputs themselves.
class TestTrackPilot : public engine::Behaviour {
  ENGINE_COMPONENT(TestTrackPilot)
 public:
  float gas = 1.f;  // throttle held, 0..1
  void update() override;
  void fields(engine::FieldVisitor& v) override { v.field("gas", gas); }
};

// The track's measures (metres): a straight along +z from the start line.
inline constexpr float kTrackLength = 8000.f;
inline constexpr float kTrackHalfWidth = 10.f;  // to the inner face of each guard rail
inline constexpr float kRailHeight = 1.f;

// A long flat straight with guard rails, the sample player car on the start line,
// and the score keeper and game controller the car needs (state "playing").
void buildTestTrackScene(engine::Scene& scene);

}  // namespace content
