// The menu button that lays the road of the next scenery under the car.
#include "game/menus/SceneryButton.h"

#include "engine/core/Lookup.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/world/RoadBuilding.h"
#include "tests/game/flow/CarSelectionFixture.h"

using namespace engine;
using namespace game;

namespace {

using SceneryButtonTest = testing_support::CarSelectionFixture;

// Starts with a full road of one start piece and three segments, a car and a collected waypoint,
// then taps the button once. The checks before the next frame cover what must change within the
// tap itself, and those after it cover what is left once the old pieces are gone.
TEST_F(SceneryButtonTest, SceneryButtonLaysANewRoadUnderTheCarAndItsWaypoints) {
  GameObject& oldRoad = *Find("RoadBuilder");
  // The new builder takes the name "RoadBuilder" further down, so the old object gives that name
  // up first and a lookup by name can't find the wrong one.
  oldRoad.setName("OldRoad");  // the hand-made road gives way to a real builder
  Destroy(&oldRoad);
  loop.frame(1.0 / 60.0);
  RoadBuilding* road = nullptr;
  {
    BuildScope build(scene());
    road = scene().createObject("RoadBuilder").addComponent<RoadBuilding>();
    road->setEnabled(false);
    // Every segment type gets the same template, so whichever type is drawn, the piece is called
    // "Segment" and can be counted by name.
    for (int t = 0; t < RoadBuilding::kSegmentTypes; ++t)
      road->roadParts.push_back(Template{"Segment", [](Scene& s) -> GameObject& {
                                           GameObject& root = s.createObject("Segment");
                                           GameObject& attach =
                                               s.createObject("Attach", &root.transform());
                                           attach.transform().setLocalPosition({0.f, 0.f, 40.f});
                                           return root;
                                         }});
    road->roadStart.push_back(
        Template{"Start", [](Scene& s) -> GameObject& {
                   GameObject& root = s.createObject("Start");
                   GameObject& attach = s.createObject("Attach", &root.transform());
                   attach.transform().setLocalPosition({0.f, 0.f, 60.f});
                   // The order of the children matters: Attach is child 0 and Spot child 1, and
                   // the last checks fetch the spot by that index.
                   GameObject& spot = s.createObject("Spot", &root.transform());
                   spot.transform().setLocalPosition({0.f, 2.f, 0.f});
                   GameObject& waypoint = s.createObject("Waypoint", &root.transform());
                   waypoint.setTag("IntroWaypoints");
                   waypoint.transform().setLocalPosition({0.f, 0.f, 30.f});
                   return root;
                 }});
  }
  Random::queueValue(100.0);
  road->BuildStart(0);
  controller->SpawnTheCar(0);
  for (int slot = 1; slot < 4; ++slot) road->BuildRoad(slot);
  controller->CollectIntroWaypoints();
  loop.frame(1.0 / 60.0);
  ASSERT_EQ(controller->introWaypoints.size(), 1u);
  // Kept only to compare addresses. The object goes away with the old road, so this pointer must
  // not be dereferenced after the tap.
  GameObject* oldWaypoint = controller->introWaypoints.front().get();

  auto* button = scene().createObject("SceneryButton").addComponent<SceneryButton>();
  button->setEnabled(false);
  button->GameControllerScript = controller;
  button->RoadBuilder = &road->gameObject();
  button->RoadBuildingScript = road;
  controller->sceneryText = scene().createObject("SceneryText").addComponent<Text>();
  // 3 is the last scenery, so the step on wraps round to 0, "Test Track".
  controller->selectedScenery = 3;
  // Differs from the 100 queued for the first road, so a car that kept its old heading would fail
  // the angle check at the end.
  Random::queueValue(200.0);  // the new start piece's heading
  button->TaskOnClick();
  // The intro drive heads for the new piece's waypoint, not the one going away.
  ASSERT_EQ(controller->introWaypoints.size(), 1u);
  EXPECT_NE(controller->introWaypoints.front().get(), oldWaypoint);
  EXPECT_EQ(controller->introNextWaypoint,
            road->transform().child(0)->find("Waypoint")->position());
  loop.frame(1.0 / 60.0);
  // The handle must still hold after the frame that removes the old road; a waypoint of the old
  // start piece would be gone by now.
  EXPECT_TRUE(controller->introWaypoints.front());
  EXPECT_EQ(controller->selectedScenery, 0);
  EXPECT_EQ(controller->sceneryText->text, "Test Track");
  // One start piece and three segments again: old pieces left behind would raise the count.
  ASSERT_EQ(road->transform().childCount(), 4);
  EXPECT_EQ(countNamed("Start"), 1);
  EXPECT_EQ(countNamed("Segment"), 3);
  const Transform& spot = *road->transform().child(0)->child(1);
  EXPECT_LT(glm::distance(controller->Car->transform().position(), spot.position()), 1e-4f);
  EXPECT_NEAR(controller->Car->transform().eulerAngles().y, spot.eulerAngles().y, 1e-3f);
}

}  // namespace
