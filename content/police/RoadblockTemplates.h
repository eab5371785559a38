#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Template.h"

namespace content {

// One thing a roadblock is made of, on the road in the roadblock's frame: x metres
// right of the road's centre line, z metres along the road (the traffic comes from
// -z), turned yaw degrees about the vertical (0 faces along the road).
struct RoadblockPart {
  enum class Kind { PoliceCar, Barrier, Cones, SpikeStrip };
  Kind kind;
  float x, z;          // metres
  float yaw = 0.f;     // degrees
  float length = 0.f;  // metres across the road: barriers, rows of cones, spike strips
};

// A roadblock: what stands where, where its trigger closes the road and the lanes
// it leaves open. The trigger lies in the gaps the solid parts leave and behind
// their fronts, so that traffic stopped against the police or braking for them
// stays out of it.
struct RoadblockLayout {
  std::string name;
  std::vector<RoadblockPart> parts;
  float closedFrom = 0.f, closedTo = 0.f;    // metres right of the centre line
  float triggerFrom = 0.f, triggerTo = 0.f;  // metres along the road
  std::vector<int> openLanes;                // 1..4
};

// Every roadblock layout; each leaves at least one lane open.
const std::vector<RoadblockLayout>& roadblockLayouts();

// Metres the roadblock's own frame stands above the road: its spawn point places
// the root that high, and everything hangs that much below it.
inline constexpr float kRoadblockRootHeight = 3.f;

// The roadblock templates, in the order of roadblockLayouts(): police cars tagged
// "cop" on the crash layer with light bars, sirens and one radio (mixed in
// `policeGroup`), barriers and cones tagged "cop", the trigger over the closed
// lanes and the dodge zone across the whole road.
std::vector<engine::Template> roadblockTemplates(const engine::AudioMixerGroupPtr& policeGroup);

}  // namespace content
