/*
 * Checks the function that makes a wheel collider for a drawn wheel: it puts the collider at the
 * model's place under one container on the car, gives it fixed suspension and friction settings,
 * and measures its radius from the model's meshes. The cars are turned or scaled to show that the
 * result does not depend on how the car stands. Tests that make a wheel also set wheelModel on it
 * before the build scope ends, since the wheel needs its model by the time it awakes.
 */
#include "game/vehicle/KVR_CreateWheelCollider.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/QuatMath.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/KVR_Wheel.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::Vec3;
using game::KVR_CreateWheelCollider;

class KVR_CreateWheelColliderTest : public physics_test::PhysicsFixture {
 protected:
  // A drawn box of `size` metres under `parent`.
  static void drawBox(engine::GameObject& parent, const char* name, Vec3 size) {
    auto mesh = engine::Mesh::create(name);
    // Two opposite corners are enough, because the bounds are worked out from the vertices and no
    // triangles are needed. A size of 0.7 gives corners at -0.35 and 0.35.
    mesh->vertices = {-0.5f * size, 0.5f * size};
    mesh->recalculateBounds();
    engine::GameObject& o = parent.scene().createObject(name, &parent.transform());
    o.addComponent<engine::MeshFilter>()->sharedMesh = mesh;
    o.addComponent<engine::MeshRenderer>();
  }
};

TEST_F(KVR_CreateWheelColliderTest, BuildsTheGamesWheelUnderOneContainer) {
  engine::Scene& s = emptyScene();
  engine::BuildScope scope(s);
  engine::GameObject& car = s.createObject("Car");
  const engine::Quat turned = engine::QuatMath::Euler(0.f, 90.f, 0.f);
  // On an unturned car, world and local axes agree and a mix-up between them would go unnoticed.
  // With a quarter turn, the local position and rotation checks below would fail.
  car.transform().setRotation(turned);
  engine::GameObject& front = s.createObject("FrontWheel", &car.transform());
  front.transform().setLocalPosition(Vec3(0.8f, 0.4f, 1.3f));
  engine::GameObject& rear = s.createObject("RearWheel", &car.transform());
  rear.transform().setLocalPosition(Vec3(0.8f, 0.4f, -1.3f));

  engine::WheelCollider* a = KVR_CreateWheelCollider::CreateWheelCollider(car, &front);
  engine::WheelCollider* b = KVR_CreateWheelCollider::CreateWheelCollider(car, &rear);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  engine::Transform* container = car.transform().find("Wheel Colliders");
  ASSERT_NE(container, nullptr);
  // Two calls, one container: the second call must find the one made by the first and add its
  // wheel there.
  EXPECT_EQ(container->childCount(), 2);
  EXPECT_EQ(a->transform().parent(), container);
  EXPECT_EQ(a->gameObject().name(), "FrontWheel");
  EXPECT_NEAR(glm::length(a->transform().localPosition() - Vec3(0.8f, 0.4f, 1.3f)), 0.f, 1e-5f);
  EXPECT_NEAR(engine::QuatMath::Angle(a->transform().localRotation(), engine::identityQuat()), 0.f,
              1e-3f);
  EXPECT_NEAR(engine::QuatMath::Angle(car.transform().rotation(), turned), 0.f, 1e-3f)
      << "the car's rotation is given back";
  EXPECT_NE(a->gameObject().getComponent<game::KVR_Wheel>(), nullptr);

  EXPECT_EQ(a->suspensionSpring.spring, 35000.f);
  EXPECT_EQ(a->suspensionSpring.damper, 1500.f);
  EXPECT_EQ(a->suspensionSpring.targetPosition, 0.5f);
  EXPECT_EQ(a->suspensionDistance, 0.2f);
  EXPECT_EQ(a->forceAppPointDistance, 0.1f);
  EXPECT_EQ(a->mass, 40.f);
  EXPECT_EQ(a->wheelDampingRate, 1.f);
  // Forward and sideways grip share one curve. Its value is 1 both at slip 0.3 and at slip 1, so
  // grip does not fall off once the peak is passed.
  for (const engine::WheelFrictionCurve* c : {&a->forwardFriction, &a->sidewaysFriction}) {
    EXPECT_EQ(c->extremumSlip, 0.3f);
    EXPECT_EQ(c->extremumValue, 1.f);
    EXPECT_EQ(c->asymptoteSlip, 1.f);
    EXPECT_EQ(c->asymptoteValue, 1.f);
    EXPECT_EQ(c->stiffness, 1.5f);
  }
  // Built for a real wheel model, the wheel itself is complete (no error on awake).
  a->gameObject().getComponent<game::KVR_Wheel>()->wheelModel = &front;
  b->gameObject().getComponent<game::KVR_Wheel>()->wheelModel = &rear;
}

TEST_F(KVR_CreateWheelColliderTest, TheRadiusIsHalfTheHeightOfTheDrawnWheelsLongestPart) {
  struct Case {
    const char* what;
    bool drawn;
    float carScaleY, modelScale;
    float radius;  // metres, in the car's own scale
  };
  // The tyre is 0.7 m tall and long, the rim inside it 0.9 m tall but only 0.5 m
  // long: the tyre is the wheel.
  const Case cases[] = {{"a drawn wheel", true, 1.f, 1.f, 0.35f},
                        {"on a car scaled twice as tall", true, 2.f, 1.f, 0.35f},
                        {"a model drawn twice as big", true, 1.f, 2.f, 0.7f},
                        {"a model that draws nothing", false, 1.f, 1.f, 0.f}};
  // The part is chosen by length and then measured by height: the tyre's 0.7 beats the rim's 0.5,
  // and half its height is 0.35, where the taller rim would have given 0.45. On the car scaled by
  // 2 the tyre stands 1.4 tall in the world, and dividing by the car's scale brings back 0.7 and
  // so 0.35. A model scale is not divided out: 0.7 * 2 / 2 = 0.7.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Scene& s = emptyScene();
    engine::BuildScope scope(s);
    engine::GameObject& car = s.createObject("Car");
    car.transform().setRotation(engine::QuatMath::Euler(0.f, 90.f, 0.f));  // measured unrotated
    car.transform().setLocalScale(Vec3(1.f, c.carScaleY, 1.f));
    engine::GameObject& model = s.createObject("WheelFL", &car.transform());
    model.transform().setLocalScale(Vec3(c.modelScale));
    if (c.drawn) {
      drawBox(model, "Rim", Vec3(0.2f, 0.9f, 0.5f));
      drawBox(model, "Tyre", Vec3(0.25f, 0.7f, 0.7f));
    }
    engine::WheelCollider* wc = KVR_CreateWheelCollider::CreateWheelCollider(car, &model);
    // A model that draws nothing still gets its collider, with radius 0; only a null model is
    // refused.
    ASSERT_NE(wc, nullptr);
    EXPECT_NEAR(wc->radius, c.radius, 1e-5f);
    wc->gameObject().getComponent<game::KVR_Wheel>()->wheelModel = &model;
  }
}

TEST_F(KVR_CreateWheelColliderTest, WithoutAWheelModelItSaysSoAndMakesNothing) {
  engine::Scene& s = emptyScene();
  engine::GameObject& car = s.createObject("Car");
  EXPECT_EQ(KVR_CreateWheelCollider::CreateWheelCollider(car, nullptr), nullptr);
  EXPECT_EQ(engine::Log::lastMessage(),
            "You haven't selected your Wheel Model. Please your Wheel Model before creating "
            "Wheel Colliders. Script needs to know their sizes and positions, aye?");
  // Not even the container may be left behind, so the model has to be checked before anything is
  // added to the car.
  EXPECT_EQ(car.transform().childCount(), 0);
}

}  // namespace
