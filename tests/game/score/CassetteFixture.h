#pragma once
// A small game scene for the cassettes and the shield: the controller and the
// score keeper held still, the HUD texts' animators, a player car, "StartCam"
// and a pool with every cassette and burst tag.
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/score/CassettePickup.h"
#include "game/traffic/ElectricDestroying.h"
#include "game/world/ObjectPooling.h"
#include "support/GameFixture.h"

namespace testing_support {

class CassetteFixture : public GameFixture {
 protected:
  static constexpr int kPlayerCarLayer = 11;

  void SetUp() override {
    GameFixture::SetUp();
    engine::Audio::open(/*headless=*/true);
    openTrace();
  }

  // A cassette as the scene has it: the pickup with six sounds (and an extra
  // sound of its own for the special kinds) and a trigger.
  static engine::Template cassette(int kind) {
    const std::string tag = game::CassettePickup::kCassetteTags[kind];
    return engine::Template{tag, [tag, kind](engine::Scene& s) -> engine::GameObject& {
                              engine::GameObject& o = s.createObject(tag);
                              if (kind != game::CassettePickup::kNormal)
                                o.addComponent<engine::AudioSource>()->playOnAwake = false;
                              auto* pickup = o.addComponent<game::CassettePickup>();
                              pickup->pickupsounds.resize(6);
                              for (game::Sound& sound : pickup->pickupsounds) sound.clip = blip();
                              auto* box = o.addComponent<engine::BoxCollider>();
                              box->isTrigger = true;
                              box->size = engine::Vec3(1.2f);
                              return o;
                            }};
  }
  // A second of silence to play.
  static engine::AudioClipPtr blip() {
    static const auto clip =
        std::make_shared<engine::AudioClip>("blip", 1, 8000, std::vector<float>(8000, 0.f));
    return clip;
  }
  static engine::Template burst(const std::string& tag) {
    return engine::Template{tag, [tag](engine::Scene& s) -> engine::GameObject& {
                              engine::GameObject& o = s.createObject(tag);
                              auto* sound = o.addComponent<engine::AudioSource>();
                              sound->clip = blip();
                              sound->playOnAwake = false;
                              return o;
                            }};
  }

  // Everything the cassettes and the shield look up, then one frame so the pool fills.
  void makeCassetteScene(int poolSize = 2) {
    {
      engine::BuildScope build(scene());
      makeController();
      makeCar();
      engine::GameObject& car = *controller->Car;
      car.setLayer(kPlayerCarLayer);
      car.addComponent<engine::BoxCollider>()->size = engine::Vec3(2.f, 1.4f, 4.5f);
      timeAnim = &animatorWith(scene().createObject("TextTimeLeft"), {"textflash"});
      turboAnim = &animatorWith(scene().createObject("TurboText"), {"textflash"});
      controller->AnimatorComp = &animatorWith(controller->gameObject(), {"screenflashmild"});
      startCam = &scene().createObject("StartCam");
      pool = scene().createObject("ObjectPooler").addComponent<game::ObjectPooling>();
      for (int kind = 0; kind < 4; ++kind) {
        pool->pools.push_back(
            {game::CassettePickup::kCassetteTags[kind], cassette(kind), poolSize});
        pool->pools.push_back({game::CassettePickup::kBurstTags[kind],
                               burst(game::CassettePickup::kBurstTags[kind]), poolSize});
      }
      pool->pools.push_back({game::ElectricDestroying::kBurstTag,
                             burst(game::ElectricDestroying::kBurstTag), poolSize});
    }
    controller->MainGameState = "playing";
    loop.frame(1.0 / 60.0);
  }

  // A cassette of a kind handed out at `at` and grown until it can be taken.
  game::CassettePickup& activeCassette(int kind, const engine::Vec3& at = engine::Vec3(0.f)) {
    engine::GameObject* o =
        pool->SpawnFromPool(game::CassettePickup::kCassetteTags[kind], at, engine::identityQuat());
    EXPECT_TRUE(o);
    auto* pickup = o->getComponent<game::CassettePickup>();
    pickup->CassetteType = kind;
    for (int i = 0; i < 240 && pickup->CassetteState != game::CassettePickup::kActive; ++i)
      loop.frame(1.0 / 60.0);
    EXPECT_EQ(pickup->CassetteState, game::CassettePickup::kActive);
    return *pickup;
  }

  // The player car's collider, as a trigger contact hands it over.
  engine::Collider& carCollider() { return *controller->Car->getComponent<engine::BoxCollider>(); }

  engine::Animator* timeAnim = nullptr;
  engine::Animator* turboAnim = nullptr;
  engine::GameObject* startCam = nullptr;
  game::ObjectPooling* pool = nullptr;
};

}  // namespace testing_support
