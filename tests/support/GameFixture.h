#pragma once
// A small game scene for flow tests: the engine fixture plus clean preferences, a
// way to read back the trace, and helpers that build the controller's partners
// without starting them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/core/Template.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/ui/Text.h"
#include "game/flow/CarSpawning.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/world/RoadBuilding.h"
#include "support/EngineFixture.h"

namespace testing_support {

class GameFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    prefsPath_ = ::testing::TempDir() + "flow_prefs_" + testName() + ".json";
    std::remove(prefsPath_.c_str());
    engine::Preferences::open(prefsPath_);
    engine::Preferences::deleteAll();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Preferences::deleteAll();
    std::remove(prefsPath_.c_str());
    if (!tracePath_.empty()) std::remove(tracePath_.c_str());
  }
  static std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string n = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : n)
      if (c == '/') c = '_';
    return n;
  }

  // A preference as it is on disk (reads the file afresh; unsaved values are dropped).
  int storedInt(const std::string& key) {
    engine::Preferences::open(prefsPath_);
    return engine::Preferences::getInt(key);
  }

  // Starts writing the trace to a file of this test.
  void openTrace() {
    tracePath_ = ::testing::TempDir() + "flow_trace_" + testName() + ".jsonl";
    ASSERT_TRUE(engine::Trace::open(tracePath_));
  }
  // Every event written so far of the given type.
  std::vector<nlohmann::json> traced(const std::string& type) {
    engine::Trace::flush();
    std::vector<nlohmann::json> out;
    std::ifstream in(tracePath_);
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      nlohmann::json e = nlohmann::json::parse(line);
      if (e.value("type", "") == type) out.push_back(e);
    }
    return out;
  }
  // The texts of the traced pop-ups of one kind ("big", "small", "central").
  std::vector<std::string> popups(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& e : traced("popup"))
      if (e.value("kind", "") == kind) out.push_back(e.value("text", ""));
    return out;
  }

  // An animator whose states exist (with empty clips), so what it was last told
  // to play can be read back.
  static engine::Animator& animatorWith(engine::GameObject& o,
                                        std::initializer_list<const char*> states) {
    engine::Animator* a = o.getComponent<engine::Animator>();
    if (!a) a = o.addComponent<engine::Animator>();
    for (const char* s : states) {
      auto clip = std::make_shared<engine::AnimationClip>(s);
      clip->setLength(100.f);
      a->addState(s, clip);
    }
    return *a;
  }

  // A template whose copy carries a text on a child, as the pop-up templates do.
  static engine::Template textTemplate(const std::string& name) {
    return engine::Template{name, [name](engine::Scene& s) -> engine::GameObject& {
                              engine::GameObject& root = s.createObject(name);
                              engine::GameObject& label =
                                  s.createObject("Label", &root.transform());
                              label.addComponent<engine::Text>();
                              return root;
                            }};
  }
  // A template of a bare object.
  static engine::Template plainTemplate(const std::string& name) {
    return engine::Template{
        name, [name](engine::Scene& s) -> engine::GameObject& { return s.createObject(name); }};
  }

  // Objects in the scene with this name (destroyed ones leave at the end of a frame).
  int countNamed(const std::string& name) {
    int n = 0;
    for (const auto& o : scene().objects())
      if (o->name() == name) ++n;
    return n;
  }

  // The controller and the score keeper on their named objects, built with the
  // designer values but disabled: a test sets partners and calls update itself.
  game::GameController& makeController() {
    engine::BuildScope build(scene());
    controller = scene().createObject("GameController").addComponent<game::GameController>();
    score = scene().createObject("ScoreKeeper").addComponent<game::ScoreKeeping>();
    controller->setEnabled(false);
    score->setEnabled(false);
    controller->ScoreKeeping = score;
    return *controller;
  }
  // A player car at the origin facing +z with a disabled drivetrain, handed to the controller.
  game::KVR_Drivetrain& makeCar() {
    engine::BuildScope build(scene());
    engine::GameObject& car = scene().createObject("MainCar");
    drive = car.addComponent<game::KVR_Drivetrain>();
    drive->setEnabled(false);
    if (controller) {
      controller->Car = &car;
      controller->drivetrain = drive;
    }
    return *drive;
  }
  // Car templates whose copies carry a child "CarN", so a test can tell which one stands there.
  static std::vector<engine::Template> carTemplates(int n) {
    std::vector<engine::Template> cars;
    for (int i = 0; i < n; ++i) {
      const std::string name = "Car" + std::to_string(i);
      cars.push_back(engine::Template{name, [name](engine::Scene& s) -> engine::GameObject& {
                                        engine::GameObject& root = s.createObject(name + "Root");
                                        s.createObject(name, &root.transform());
                                        return root;
                                      }});
    }
    return cars;
  }
  // "CarSpawn" with `n` car templates and a tap target template.
  game::CarSpawning& makeSpawner(int n) {
    engine::BuildScope build(scene());
    auto* spawner = scene().createObject("CarSpawn").addComponent<game::CarSpawning>();
    spawner->setEnabled(false);
    spawner->Cars = carTemplates(n);
    if (controller) {
      controller->CarSpawning = spawner;
      controller->CarClickTarget = plainTemplate("TapTarget");
    }
    return *spawner;
  }
  // "RoadBuilder" holding a start piece whose second child is the car's spot.
  engine::GameObject& makeRoadWithSpot(const engine::Vec3& spot, float headingDegrees) {
    engine::GameObject& builder = scene().createObject("RoadBuilder");
    engine::GameObject& start = scene().createObject("Start", &builder.transform());
    scene().createObject("Attach", &start.transform());
    engine::GameObject& s = scene().createObject("Spot", &start.transform());
    s.transform().setPosition(spot);
    s.transform().setEulerAngles(engine::Vec3(0.f, headingDegrees, 0.f));
    return builder;
  }
  // Which car template the current car came from ("" when there is none).
  static std::string carKind(const game::GameController& gc) {
    const engine::GameObject* car = gc.Car.get();
    if (!car || car->transform().childCount() == 0) return "";
    return car->transform().child(0)->gameObject().name();
  }

  game::GameController* controller = nullptr;
  game::ScoreKeeping* score = nullptr;
  game::KVR_Drivetrain* drive = nullptr;

 private:
  std::string prefsPath_;
  std::string tracePath_;
};

}  // namespace testing_support
