/*
 * Checks the demo's car spawner: SpawnCar() takes an index into a list of named build functions,
 * puts the new car ahead of the camera, or at a spawn point or the origin when there is no camera,
 * and hands it to the camera and the dashboard. Unless destroyAllCars is turned off, the car
 * already there is marked for destruction. The cars in the list are bare objects with a disabled
 * drivetrain, enough to be found and handed over.
 */
#include "game/vehicle/KVR_Demo.h"

#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Transform.h"
#include "game/vehicle/KVR_Camera.h"
#include "game/vehicle/KVR_Dashboard.h"
#include "tests/game/vehicle/CarSoundFixture.h"

namespace {

using game::KVR_Demo;

class KVR_DemoTest : public testing_support::CarSoundFixture {
 protected:
  void SetUp() override {
    CarSoundFixture::SetUp();
    demo = scene().createObject("Demo").addComponent<KVR_Demo>();
    // Each build function keeps a copy of the name pointer. It stays valid after the loop because
    // it points to a string literal.
    for (const char* name : {"Car A", "Car B"})
      demo->spawnableCars.push_back({name, [name](engine::Scene& s) -> engine::GameObject& {
                                       engine::GameObject& car = s.createObject(name);
                                       car.addComponent<game::KVR_Drivetrain>()->setEnabled(false);
                                       return car;
                                     }});
  }
  KVR_Demo* demo = nullptr;
};

TEST_F(KVR_DemoTest, TheCarAppearsAheadOfTheCameraAndBecomesTheOneShown) {
  auto& camObject = scene().createObject("Camera");
  camObject.transform().setPositionAndRotation({1.f, 2.f, 3.f},
                                               engine::QuatMath::Euler(0.f, 90.f, 0.f));
  auto* camera = camObject.addComponent<game::KVR_Camera>();
  camera->setEnabled(false);
  camera->distance = 10.f;
  auto* dashboard = scene().createObject("Canvas").addComponent<game::KVR_Dashboard>();
  dashboard->setEnabled(false);
  engine::GameObject& oldCar = makeCar();  // a traffic car or the last demo car

  engine::GameObject* car = demo->SpawnCar(1);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name(), "Car B");
  // A yaw of 90 degrees turns the forward axis from +z to +x, so a distance of 10 gives x = 1 + 10
  // = 11 and leaves y and z as the camera has them.
  const engine::Vec3 p = car->transform().position();
  EXPECT_NEAR(p.x, 11.f, 1e-4f);  // facing +x
  EXPECT_NEAR(p.y, 2.f, 1e-4f);
  EXPECT_NEAR(p.z, 3.f, 1e-4f);
  EXPECT_EQ(camera->playerCar.get(), car);
  EXPECT_EQ(dashboard->car.get(), car->getComponent<game::KVR_Drivetrain>());
  // The old car is marked but still exists at this point, so it can be asked. The new car must not
  // be caught by the same clearing.
  EXPECT_TRUE(oldCar.destroyPending());
  EXPECT_FALSE(car->destroyPending());
}

TEST_F(KVR_DemoTest, WithoutACameraTheSpawnPointOrTheOriginIsUsed) {
  engine::GameObject& keep = makeCar();
  // This holds for both spawns below, so the first spawned car must survive the second just as the
  // fixture's car does.
  demo->destroyAllCars = false;
  auto* first = demo->SpawnCar(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().position(), engine::Vec3(0.f));

  auto& point = scene().createObject("SpawnPoint");
  point.transform().setPosition({4.f, 0.f, -7.f});
  demo->defaultSpawnPoint = &point;
  auto* second = demo->SpawnCar(0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->transform().position(), engine::Vec3(4.f, 0.f, -7.f));
  EXPECT_FALSE(keep.destroyPending());
  EXPECT_FALSE(first->destroyPending());
}

TEST_F(KVR_DemoTest, ACarNotInTheListIsRefusedWithOneLine) {
  engine::GameObject& keep = makeCar();
  // With two cars in the list the valid indices are 0 and 1; these are the nearest ones outside on
  // either side.
  for (int bad : {-1, 2}) {
    // Reset for each index, so that the count of 1 belongs to this call alone.
    engine::Log::resetCounts();
    EXPECT_EQ(demo->SpawnCar(bad), nullptr);
    EXPECT_EQ(engine::Log::errorCount(), 1);
    EXPECT_NE(engine::Log::lastMessage().find(std::to_string(bad)), std::string::npos);
  }
  EXPECT_FALSE(keep.destroyPending());  // nothing is removed for a refused spawn
}

}  // namespace
