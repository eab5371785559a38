/*
 * Checks a pool that makes its copies once at start-up and then hands them out in rotation, taking
 * the oldest back even while it is in use. makePool() describes the pools and runs the one frame
 * that fills them, so a test gets a pool ready to serve. Each hand-out places and activates a copy
 * and calls the reset hook on its root object. The templates below each make that hook visible in
 * another way: by a counter, by particles or by a sound's pitch.
 */
#include "game/world/ObjectPooling.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/world/IPooledObject.h"
#include "game/world/PlayParticles.h"
#include "game/world/RandomPitch.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace game;

namespace {

// Counts the pool's calls.
class SpawnCounter : public Behaviour, public IPooledObject {
  ENGINE_COMPONENT(SpawnCounter)
 public:
  // Stays 0 while a copy is merely created, so it tells creation and hand-out apart.
  int spawns = 0;
  void OnObjectSpawn() override { ++spawns; }
};

// The name is captured by value because the maker runs later, when the pool fills, and the
// argument may be gone by then. Object and template share the name, which lets the start-up test
// compare it with the tag.
Template counted(const std::string& name) {
  return Template{name, [name](Scene& s) -> GameObject& {
                    GameObject& o = s.createObject(name);
                    o.addComponent<SpawnCounter>();
                    return o;
                  }};
}

// The reset hook on a child only: the pool must not reach down to it.
Template countedChild(const std::string& name) {
  return Template{name, [name](Scene& s) -> GameObject& {
                    GameObject& o = s.createObject(name);
                    s.createObject("Inside", &o.transform()).addComponent<SpawnCounter>();
                    return o;
                  }};
}

// A burst of 12 particles at the start of a long cycle.
Template burst() {
  return Template{"Burst", [](Scene& s) -> GameObject& {
                    GameObject& o = s.createObject("Burst");
                    o.addComponent<PlayParticles>();
                    // One system sits on the root and one on a child, so a reset that reached only
                    // the root would be noticed.
                    for (GameObject* holder : {&o, &s.createObject("Sparks", &o.transform())}) {
                      auto* ps = holder->addComponent<ParticleSystem>();
                      ps->main.duration = 10.f;
                      ps->main.looping = false;
                      // Particles live 8 s in a 10 s cycle, so after the two seconds the test
                      // waits none has died and the cycle has not ended.
                      ps->main.startLifetime = 8.f;
                      ps->emission.rateOverTime = 3.f;
                      ps->emission.bursts = {{0.f, 12}};
                    }
                    return o;
                  }};
}

class ObjectPoolingTest : public testing_support::EngineFixture {
 protected:
  void TearDown() override {
    // Closed here for every test, so a failed check in the sound test cannot leave the audio open
    // for the next one.
    Audio::close();
    EngineFixture::TearDown();
  }
  ObjectPooling& makePool(std::vector<ObjectPooling::Pool> pools) {
    {
      BuildScope build(scene());
      pool = scene().createObject("ObjectPooler").addComponent<ObjectPooling>();
      // Filled in before the scope closes and start-up runs, since start-up makes the copies from
      // this list.
      pool->pools = std::move(pools);
    }
    loop.frame(1.0 / 60.0);  // start-up fills it
    return *pool;
  }
  size_t objectCount() { return scene().objects().size(); }

  ObjectPooling* pool = nullptr;
};

TEST_F(ObjectPoolingTest, StartUpMakesEveryCopyInactiveUnderThePool) {
  ObjectPooling& p = makePool({{"A", counted("A"), 3}, {"B", counted("B"), 2}});
  EXPECT_EQ(ObjectPooling::Instance.get(), &p);
  ASSERT_EQ(p.poolDictionary.size(), 2u);
  EXPECT_EQ(p.poolDictionary.at("A").Count(), 3u);
  EXPECT_EQ(p.poolDictionary.at("B").Count(), 2u);
  for (const auto& [tag, queue] : p.poolDictionary)
    for (GameObject* o : queue.InOrder()) {
      EXPECT_EQ(o->name(), tag);
      EXPECT_FALSE(o->activeSelf());
      EXPECT_EQ(o->transform().parent(), &p.transform());
      EXPECT_EQ(o->getComponent<SpawnCounter>()->spawns, 0);
    }
}

TEST_F(ObjectPoolingTest, HandsOutInStrictRotationCreatingAndDestroyingNothing) {
  ObjectPooling& p = makePool({{"Cassette", counted("Cassette"), 3}});
  // Counted after the pool has filled, so the copies themselves are included and any later change
  // comes from the hand-outs.
  const size_t objects = objectCount();
  GameObject* first = p.SpawnFromPool("Cassette", Vec3(1.f, 2.f, 3.f), identityQuat());
  GameObject* second = p.SpawnFromPool("Cassette", Vec3(0.f), identityQuat());
  GameObject* third = p.SpawnFromPool("Cassette", Vec3(0.f), identityQuat());
  ASSERT_TRUE(first && second && third);
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_NE(first, third);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform().position(), Vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(first->getComponent<SpawnCounter>()->spawns, 1);

  // The fourth request takes the first copy over, wherever it is.
  const Quat turn = QuatMath::Euler(0.f, 90.f, 0.f);
  GameObject* fourth = p.SpawnFromPool("Cassette", Vec3(-5.f, 0.f, 40.f), turn);
  // With three copies, the fourth request comes round to the first again, though it was never
  // given back.
  EXPECT_EQ(fourth, first);
  EXPECT_LT(glm::distance(fourth->transform().position(), Vec3(-5.f, 0.f, 40.f)), 1e-5f);
  EXPECT_LT(QuatMath::Angle(fourth->transform().rotation(), turn), 0.01f);
  EXPECT_EQ(first->getComponent<SpawnCounter>()->spawns, 2);
  EXPECT_EQ(second->getComponent<SpawnCounter>()->spawns, 1);
  EXPECT_EQ(p.handOuts(), 4);
  // A frame passes before counting, so that a destruction put off to the end of the frame would
  // show too.
  loop.frame(1.0 / 60.0);
  EXPECT_EQ(objectCount(), objects);
}

TEST_F(ObjectPoolingTest, AnUnknownTagGivesNothingAndOneWarning) {
  ObjectPooling& p = makePool({{"Cassette", counted("Cassette"), 1}});
  // Start-up may have logged something, so the counts begin afresh before the one request that
  // matters.
  Log::resetCounts();
  EXPECT_EQ(p.SpawnFromPool("CassetteGold", Vec3(0.f), identityQuat()), nullptr);
  EXPECT_EQ(Log::warningCount(), 1);
  EXPECT_EQ(Log::lastMessage(), "Pool with tag CassetteGold doesn't exist.");
}

TEST_F(ObjectPoolingTest, ARequestBeforeStartUpCannotBeServed) {
  {
    BuildScope build(scene());
    pool = scene().createObject("ObjectPooler").addComponent<ObjectPooling>();
    pool->pools = {{"Cassette", counted("Cassette"), 2}};
  }
  Log::resetCounts();
  // The tags are entered at start-up, so until then even a configured tag is answered like an
  // unknown one: null and the same message. The same request succeeds one frame later.
  EXPECT_EQ(pool->SpawnFromPool("Cassette", Vec3(0.f), identityQuat()), nullptr);
  EXPECT_EQ(Log::lastMessage(), "Pool with tag Cassette doesn't exist.");
  loop.frame(1.0 / 60.0);
  EXPECT_NE(pool->SpawnFromPool("Cassette", Vec3(0.f), identityQuat()), nullptr);
}

TEST_F(ObjectPoolingTest, AResetHookOnAChildIsNotCalled) {
  ObjectPooling& p = makePool({{"Prop", countedChild("Prop"), 1}});
  GameObject* o = p.SpawnFromPool("Prop", Vec3(0.f), identityQuat());
  ASSERT_TRUE(o);
  auto* inside = o->transform().child(0)->gameObject().getComponent<SpawnCounter>();
  ASSERT_TRUE(inside);
  // The copy was handed out, yet the counter on its child has not moved: components below the root
  // have to be reset by the root's own hook.
  EXPECT_EQ(inside->spawns, 0);
}

TEST_F(ObjectPoolingTest, AReusedBurstStillPlayingStartsFromNothing) {
  ObjectPooling& p = makePool({{"Explosion", burst(), 1}});
  GameObject* o = p.SpawnFromPool("Explosion", Vec3(0.f), identityQuat());
  ASSERT_TRUE(o);
  frames(120);  // two seconds: the burst and six more from the rate
  std::vector<ParticleSystem*> systems = o->getComponentsInChildren<ParticleSystem>();
  ASSERT_EQ(systems.size(), 2u);
  for (ParticleSystem* ps : systems) {
    ASSERT_TRUE(ps->isPlaying());
    // About 12 from the burst and 2 s × 3 per second = 6 more, so 18. Being above 12 shows that
    // the old cycle had moved on before the reuse.
    EXPECT_GT(ps->particleCount(), 12);
  }
  // The pool holds a single copy, so the second request must take over the one still playing.
  ASSERT_EQ(p.SpawnFromPool("Explosion", Vec3(9.f, 0.f, 0.f), identityQuat()), o);
  for (ParticleSystem* ps : systems) {
    // Checked before another frame runs, so the clearing is the hand-out's own work.
    EXPECT_EQ(ps->particleCount(), 0) << "cleared at the hand-out";
    EXPECT_EQ(ps->time(), 0.f) << "its cycle starts again";
  }
  frames(1);
  // One frame at 3 per second adds only 0.05 of a particle, so exactly the burst's 12 are there;
  // any more would be left over from the first use.
  for (ParticleSystem* ps : systems) EXPECT_EQ(ps->particleCount(), 12) << "the burst again";
  EXPECT_EQ(o->getComponent<PlayParticles>()->obj.size(), 2u);
}

TEST_F(ObjectPoolingTest, APooledSoundGetsANewPitchAtCreationAndEachHandOutWithoutPlaying) {
  Audio::open(/*headless=*/true);
  Template sound{"Blast", [](Scene& s) -> GameObject& {
                   GameObject& o = s.createObject("Blast");
                   o.addComponent<RandomPitch>();
                   // With automatic play off, a sound heard at the end could only have been
                   // started by the pitch change or the hand-out.
                   o.addComponent<AudioSource>()->playOnAwake = false;
                   return o;
                 }};
  // Queued before the pool is made, because creation already draws the first value. The copy gets
  // 0.85 then and 1.15 when handed out.
  Random::queue({0.85, 1.15});
  ObjectPooling& p = makePool({{"Blast", sound, 1}});
  // Taken from the queue without a hand-out, so the pitch set at creation can be read before the
  // second draw replaces it.
  GameObject* o = p.poolDictionary.at("Blast").InOrder().front();
  auto* source = o->getComponent<AudioSource>();
  EXPECT_FLOAT_EQ(source->pitch, 0.85f);
  p.SpawnFromPool("Blast", Vec3(0.f), identityQuat());
  EXPECT_FLOAT_EQ(source->pitch, 1.15f);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
