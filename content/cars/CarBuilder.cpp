#include "content/cars/CarBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/KVR_AntiRoll.h"
#include "game/vehicle/KVR_CreateWheelCollider.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/vehicle/KVR_RigidStabilizer.h"
#include "game/vehicle/KVR_Wheel.h"

namespace content {
namespace {

using engine::Vec3;

// A wedge of a sports car: a wide low body and a cabin that narrows to a ridge.
// Upside down it cannot rest on the roof and tips onto a side, from where the
// stabilizer can right it.
void addBodyHull(engine::MeshCollider& hull) {
  const float bodyHalfWidth = 0.95f, bodyBottom = 0.35f, bodyTop = 0.8f, bodyHalfLength = 2.25f;
  const float roofHalfWidth = 0.25f, roofTop = 1.25f, roofFront = 1.f, roofBack = -1.1f;
  for (float x : {-bodyHalfWidth, bodyHalfWidth})
    for (float y : {bodyBottom, bodyTop})
      for (float z : {-bodyHalfLength, bodyHalfLength}) hull.vertices.push_back(Vec3(x, y, z));
  for (float x : {-roofHalfWidth, roofHalfWidth})
    for (float z : {roofBack, roofFront}) hull.vertices.push_back(Vec3(x, roofTop, z));
  hull.convex = true;
}

struct WheelPlace {
  const char* name;
  float x, z;
};

}  // namespace

engine::GameObject& buildCar(engine::Scene& scene, const CarOptions& o) {
  engine::GameObject& car = scene.createObject(o.name);
  car.setLayer(o.layer);
  auto* rigid = car.addComponent<engine::Rigidbody>();
  rigid->mass = o.mass;
  rigid->drag = 0.f;
  rigid->angularDrag = 0.05f;
  rigid->continuousCollision = true;

  engine::GameObject& body = scene.createObject(o.bodyName, &car.transform());
  body.setLayer(o.layer);
  auto* hull = body.addComponent<engine::MeshCollider>();
  if (o.hull.empty()) {
    addBodyHull(*hull);
  } else {
    hull->vertices = o.hull;
    hull->convex = true;
  }

  engine::GameObject& com = scene.createObject("COM", &car.transform());
  // Well forward: the car understeers, which keeps it steady at 300 km/h.
  com.transform().setLocalPosition(Vec3(0.f, 0.4f, 0.7f));

  auto* drivetrain = car.addComponent<game::KVR_Drivetrain>();
  drivetrain->COM = &com;
  // The driven wheels come first: the engine's revs follow them.
  const WheelPlace places[4] = {{"WheelRL", -o.trackHalfWidth, -o.wheelBaseHalf},
                                {"WheelRR", o.trackHalfWidth, -o.wheelBaseHalf},
                                {"WheelFL", -o.trackHalfWidth, o.wheelBaseHalf},
                                {"WheelFR", o.trackHalfWidth, o.wheelBaseHalf}};
  game::KVR_Wheel* made[4] = {};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& model = scene.createObject(places[i].name, &car.transform());
    model.setLayer(o.layer);
    model.transform().setLocalPosition(
        Vec3(places[i].x, kCarWheelMountHeight + (o.wheelRadius - kCarWheelRadius), places[i].z));
    engine::WheelCollider* wc = game::KVR_CreateWheelCollider::CreateWheelCollider(car, &model);
    // The wheel model is dressed later, if at all: drawing nothing yet, it leaves the
    // size to the options.
    if (wc->radius <= 0.f) wc->radius = o.wheelRadius;
    wc->gameObject().setLayer(o.layer);
    made[i] = wc->gameObject().getComponent<game::KVR_Wheel>();
    made[i]->wheelModel = &model;

    game::KVR_Wheels record;
    record.wheelTransform = &model;
    record.wheelCollider = made[i];
    const bool front = places[i].z > 0.f;
    record.isSteering = front;
    record.isTraction = !front;
    // Both brakes on the rear wheels only: the handbrake's pull is shared between
    // two wheels, not four, and outweighs the drive there.
    record.isBrake = !front;
    record.isHandbrake = !front;
    drivetrain->wheels.push_back(record);
  }

  // A pulled handbrake leaves the rear tyres under a third of their sideways grip: even
  // under the downforce of full throttle the tail steps out when the car is turned in,
  // while a car driven straight stays straight.
  drivetrain->handbrakeSideGrip = 0.3f;

  auto* antiRoll = car.addComponent<game::KVR_AntiRoll>();
  antiRoll->rearLeft = made[0];
  antiRoll->rearRight = made[1];
  antiRoll->frontLeft = made[2];
  antiRoll->frontRight = made[3];
  car.addComponent<game::KVR_RigidStabilizer>();
  return car;
}

engine::Template carTemplate(const CarOptions& options) {
  return engine::Template{options.name, [options](engine::Scene& s) -> engine::GameObject& {
                            return buildCar(s, options);
                          }};
}

}  // namespace content
