#include "content/road/RoadBuilder.h"

#include "content/road/HighwaySegments.h"
#include "content/traffic/TrafficCars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/world/RoadBuilding.h"

namespace content {

void buildRoadBuilder(engine::Scene& s, const engine::AudioMixerGroupPtr& trafficGroup) {
  auto* road = s.createObject("RoadBuilder").addComponent<game::RoadBuilding>();
  const LaneCars traffic = laneCars(trafficGroup);
  for (int type = 0; type < game::RoadBuilding::kSegmentTypes; ++type)
    road->roadParts.push_back(highwaySegment(type, traffic));
  road->roadStart.push_back(startPiece(0));
}

}  // namespace content
