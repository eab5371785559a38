/*
 * Fills one new scene object with the templates the road is laid from: the lane traffic and the
 * roadblocks are prepared once, then handed to the template of each segment type.
 */
#include "content/road/RoadBuilder.h"

#include "content/police/RoadblockTemplates.h"
#include "content/road/HighwaySegments.h"
#include "content/traffic/TrafficCars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/world/RoadBuilding.h"

namespace content {

void buildRoadBuilder(engine::Scene& s, const engine::AudioMixerGroupPtr& trafficGroup,
                      const engine::AudioMixerGroupPtr& policeGroup) {
  auto* road = s.createObject("RoadBuilder").addComponent<game::RoadBuilding>();
  const LaneCars traffic = laneCars(trafficGroup);
  const std::vector<engine::Template> roadblocks = roadblockTemplates(policeGroup);
  // Types go in ascending order, so the template of type 3 is the fourth one added.
  for (int type = 0; type < game::RoadBuilding::kSegmentTypes; ++type)
    road->roadParts.push_back(highwaySegment(type, traffic, roadblocks));
  road->roadStart.push_back(startPiece(0));
}

}  // namespace content
