/*
 * Poses the game's car and road models under the night sky for one of four fixed views. The sky
 * and road are laid first, then the chosen view places its car or cars and puts the camera
 * relative to them or to the road. Everything hangs on the start piece: its child 0 is where the
 * next segment joins and its child 1 is the parking spot on the apron, so the order of those
 * children must not change.
 */
#include "content/scenes/ModelShowcase.h"

#include "content/scenes/NightEnvironment.h"
#include "content/cars/CarRoster.h"
#include "content/cars/CarVisual.h"
#include "game/world/HighwayLayout.h"
#include "content/road/RoadSegmentVisual.h"
#include "content/road/SegmentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr float kShowcaseHeading = 20.f;  // degrees, compass direction of the road's start

// The game's night, with the moon swung round to light the cars from the camera's
// side of the road.
void nightSky(engine::Scene& scene) {
  // The environment has to be built first, since it creates the "Sun" object looked up next. If
  // that name changes, the moon silently keeps its default direction.
  buildNightEnvironment(scene);
  if (GameObject* moon = scene.find("Sun"))
    moon->transform().setEulerAngles(Vec3(25.f, kShowcaseHeading + 150.f, 0.f));
}

// Lays the start piece and three segments the way the road builder does: each
// root takes the world Euler angles, then the world position, of the attach point
// before it.
GameObject& layRoad(engine::Scene& scene) {
  // The start piece stays at its default position. With these angles its local x runs along the
  // road, y across it and z up, which is why points given in its space look unlike those given in
  // a car's.
  GameObject& start = buildStartPieceVisual(scene, 0);
  start.transform().setEulerAngles(Vec3(-90.f, kShowcaseHeading, -90.f));
  GameObject* previous = &start;
  for (int type : {1, 4, 9}) {
    GameObject& next = buildRoadSegmentVisual(scene, type);
    // Child 0 is read in world space, so the previous piece must already be placed before the next
    // one is joined to it.
    const engine::Transform* attach = previous->transform().child(0);
    next.transform().setEulerAngles(attach->eulerAngles());
    next.transform().setPosition(attach->position());
    previous = &next;
  }
  return start;
}

// The position is set before `lookAt`, which works out the rotation from where the camera stands.
void placeCamera(engine::Scene& scene, const Vec3& position, const Vec3& target, float fov) {
  GameObject& camera = scene.createObject("ShowcaseCamera");
  camera.setTag("MainCamera");
  camera.transform().setPosition(position);
  auto* cam = camera.addComponent<engine::Camera>();
  cam->fieldOfView = fov;
  cam->nearClipPlane = 0.2f;
  cam->farClipPlane = 1500.f;
  camera.transform().lookAt(target);
}

}  // namespace

void buildModelShowcase(engine::Scene& scene, ShowcaseView view, int carNumber) {
  nightSky(scene);
  GameObject& start = layRoad(scene);
  const engine::Transform& spot = *start.transform().child(1);

  switch (view) {
    case ShowcaseView::CarOnStart: {
      GameObject& car = buildCarVisual(scene, carNumber);
      // The car gets its full pose before the camera is placed, because the camera points are
      // given in the car's space: 6.2 ahead, 4.2 to one side and 1.5 up.
      car.transform().setPosition(spot.position());
      car.transform().setRotation(spot.rotation());
      const engine::Transform& c = car.transform();
      placeCamera(scene, c.transformPoint({-4.2f, 1.5f, 6.2f}), c.transformPoint({0.f, 0.55f, 0.f}),
                  45.f);
      break;
    }
    case ShowcaseView::OnHighway: {
      GameObject& car = buildCarVisual(scene, carNumber);
      const engine::Transform& s = start.transform();
      // The position comes from the start piece's axes, 120 along the road, but the rotation from
      // the spot, whose z points forward and y up as the car's do.
      car.transform().setPosition(s.transformPoint({120.f, game::highway::laneCentre(3), 0.f}));
      car.transform().setRotation(spot.rotation());
      const engine::Transform& c = car.transform();
      placeCamera(scene, c.transformPoint({0.f, 2.4f, -7.5f}), c.transformPoint({0.f, 1.f, 12.f}),
                  58.f);
      break;
    }
    case ShowcaseView::Aerial: {
      const engine::Transform& s = start.transform();
      buildCarVisual(scene, carNumber)
          .transform()
          .setPositionAndRotation(s.transformPoint({150.f, game::highway::laneCentre(2), 0.f}),
                                  spot.rotation());
      placeCamera(scene, s.transformPoint({110.f, -30.f, 45.f}),
                  s.transformPoint({260.f, 10.f, 0.f}), 60.f);
      break;
    }
    case ShowcaseView::Roster: {
      // Three rows of six across the apron, noses toward the camera.
      for (int n = 0; n < kRosterCarCount; ++n) {
        // This view ignores `carNumber`. Car 0 stands at across -9, along 13; car 17 at across
        // 4.5, along 0. The camera at along 27 therefore faces the front row.
        GameObject& car = buildCarVisual(scene, n);
        const float across = -9.f + 2.7f * static_cast<float>(n % 6);
        const float along = 6.5f * static_cast<float>(2 - n / 6);
        car.transform().setPosition(spot.transformPoint({across, 0.f, along}));
        car.transform().setRotation(spot.rotation());
      }
      placeCamera(scene, spot.transformPoint({-2.f, 9.f, 27.f}),
                  spot.transformPoint({-2.f, 0.f, 6.f}), 50.f);
      break;
    }
  }
}

}  // namespace content
