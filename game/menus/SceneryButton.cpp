/*
 * Replaces the whole road when the button is clicked. The old segments are cleared first, then
 * RoadBuilding lays a start piece, and only then can GameController align the car and gather the
 * waypoints, since both depend on the new start. Three BuildRoad calls finish the road.
 */
#include "game/menus/SceneryButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/world/RoadBuilding.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(SceneryButton);

void SceneryButton::start() {
  GameControllerScript = &RequireComponent<game::GameController>("GameController", "SceneryButton");
  // The builder object comes first because the next lookup dereferences it.
  RoadBuilder = &RequireObject("RoadBuilder", "SceneryButton");
  RoadBuildingScript = &RequireComponent<game::RoadBuilding>(*RoadBuilder, "SceneryButton");
  RequireComponent<Button>(gameObject(), "SceneryButton").onClick.addListener([this] {
    TaskOnClick();
  });
}

void SceneryButton::TaskOnClick() {
  game::GameController& gc = *GameControllerScript;
  gc.selectedScenery = gc.selectedScenery >= 0 ? 0 : gc.selectedScenery + 1;
  // The old road leaves the builder at once, so the new start piece is child 0.
  Transform& builder = RoadBuilder->transform();
  // Detaching is what shortens the child list, so the loop ends whether or not Destroy has taken
  // effect yet.
  while (builder.childCount() > 0) {
    GameObject& segment = builder.child(0)->gameObject();
    segment.transform().setParent(nullptr, /*keepWorld=*/true);
    Destroy(&segment);
  }
  if (gc.AnimatorComp) gc.AnimatorComp->Play("screenflashmild", -1, 0.01f);
  RoadBuildingScript->BuildStart(gc.selectedScenery);
  gc.ReAlignSelected();
  gc.CollectIntroWaypoints();  // the old start piece took its waypoints with it
  // The list holds two entries per scenery and the second is the one shown: scenery 0 reads entry
  // 1.
  if (gc.sceneryText) gc.sceneryText->text = gc.sceneryList[2 * gc.selectedScenery + 1];
  RoadBuildingScript->BuildRoad(1);
  RoadBuildingScript->BuildRoad(2);
  RoadBuildingScript->BuildRoad(3);
}

}  // namespace game
