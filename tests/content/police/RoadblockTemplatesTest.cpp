/*
 * Builds the police roadblocks and checks them as a driver would meet them: which lanes are
 * closed, what the lights and sirens do, and how a block stands on a road segment. The first two
 * tests place each template alone at the origin; the last lets the segments' own spawn points
 * place it, with the random rolls queued. Colliders are reduced to flat spans in the frame of the
 * block's OnRoad child, so lanes and boxes can be compared as plain intervals. Each pass destroys
 * what it placed before the next begins.
 */
#include "content/police/RoadblockTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/police/PoliceLightBar.h"
#include "content/road/HighwaySegments.h"
#include "content/road/SegmentCatalog.h"
#include "content/road/SegmentLayout.h"
#include "content/traffic/TrafficKinds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lookup.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "game/environment/LightSwitch.h"
#include "game/flow/GameController.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/CassetteSpawn.h"
#include "game/score/ScoreKeeping.h"
#include "game/traffic/AIControl.h"
#include "game/traffic/NearMiss.h"
#include "game/traffic/PoliceChatAudio.h"
#include "game/traffic/RoadBlock.h"
#include "game/traffic/RoadblockSpawn.h"
#include "game/traffic/SirenVolume.h"
#include "game/world/HighwayLayout.h"
#include "game/world/PropPoolSpawn.h"
#include "game/world/PropSpawn.h"
#include "game/world/RoadBuilding.h"
#include "game/world/RoadPiece.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace content;
namespace hw = game::highway;
namespace layers = game::layers;

namespace {

constexpr float kCarHalfWidth = 1.f;  // metres, the player's car
constexpr float kClearance = 0.3f;    // metres between it and the police

// Across the road (min, max) of a box collider, in the roadblock's frame.
struct Span {
  // Starts inside out, so the first corner replaces all four values. A span that was never filled
  // overlaps nothing.
  float low = 1e9f, high = -1e9f, front = 1e9f, back = -1e9f;
};
// Takes the box's four corners at mid height through the world into the given frame and keeps
// their extremes. A turned box therefore gets its outer bounds: one 2 m by 4 m turned by 45
// degrees spans about 4.24 m both ways. Height is ignored.
Span spanOf(const BoxCollider& box, const Transform& frame) {
  Span s;
  for (float x : {-0.5f, 0.5f})
    for (float z : {-0.5f, 0.5f}) {
      const Vec3 world = box.transform().transformPoint(box.center + box.size * Vec3(x, 0.f, z));
      const Vec3 local = frame.inverseTransformPoint(world);
      s.low = std::min(s.low, local.x);
      s.high = std::max(s.high, local.x);
      s.front = std::min(s.front, local.z);
      s.back = std::max(s.back, local.z);
    }
  return s;
}

// Both comparisons are strict, so intervals that merely share an edge do not overlap.
bool overlaps(const Span& s, float from, float to) {
  return s.high > from && s.low < to;
}

// How far beyond its lane's centre the near-miss zone of the widest traffic car
// that drives in `lane` reaches.
float widestZoneReach(int lane) {
  // Stays 0 if no kind drives in the lane, and the reach is then just the fixed 1.8 m. With a
  // widest car of 2 m it is 1 + 1.8 = 2.8 m. Lanes count from 1 but the weights from 0, hence the
  // index.
  float widest = 0.f;
  for (const TrafficKind& k : trafficKinds())
    if (k.laneWeight[lane - 1] > 0) widest = std::max(widest, k.width);
  return 0.5f * widest + 1.8f;
}

// Provides the few named objects that the roadblock's parts need instead of the whole game scene.
// The controller, the score keeper and the road builder are disabled, so the tests write the
// fields they need by hand.
class RoadblockTemplatesTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    build();
    gc->MainGameState = "playing";
  }
  void build() {
    BuildScope build(scene());
    gc = scene().createObject("GameController").addComponent<game::GameController>();
    gc->setEnabled(false);
    keeper = scene().createObject("ScoreKeeper").addComponent<game::ScoreKeeping>();
    keeper->setEnabled(false);
    scene().createObject("TextTimeLeft").addComponent<Animator>();
    // The screen's cover is fully transparent, which is the state in which the sirens are expected
    // at full volume.
    black = scene().createObject("BlackScreen").addComponent<RawImage>();
    black->color = Color(0.f, 0.f, 0.f, 0.f);
    scene().createObject("RoadBuilder").addComponent<game::RoadBuilding>()->setEnabled(false);
  }
  // One shared group for the whole test; the radios and sirens are checked for pointing to this
  // very object.
  AudioMixerGroupPtr police = std::make_shared<AudioMixerGroup>("Police", nullptr);
  game::GameController* gc = nullptr;
  game::ScoreKeeping* keeper = nullptr;
  RawImage* black = nullptr;
};

TEST_F(RoadblockTemplatesTest, EveryRoadblockLeavesALaneOpenAndClosesTheOthers) {
  // Templates and layouts are matched by index, so the size check must hold before the loop reads
  // both.
  const auto templates = roadblockTemplates(police);
  const auto& layouts = roadblockLayouts();
  ASSERT_GE(templates.size(), 3u);
  ASSERT_EQ(templates.size(), layouts.size());
  for (size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE(layouts[i].name);
    GameObject* block = Instantiate(templates[i], Vec3(0.f), identityQuat());
    ASSERT_TRUE(block);
    const Transform& onRoad = *block->transform().find("OnRoad");
    // The block's root is put at the origin, so the road surface must lie exactly the root height
    // below it.
    EXPECT_NEAR(onRoad.position().y, -kRoadblockRootHeight, 1e-5f);
    std::vector<Span> solids;
    Span trigger, zone;
    int triggers = 0, zones = 0;
    // Inactive children are included. The layer decides what a box is: something solid, the
    // trigger that stops the car, or the dodge zone; a box on another layer fails the test.
    for (BoxCollider* box : block->getComponentsInChildren<BoxCollider>(true)) {
      GameObject& o = box->gameObject();
      if (o.layer() == layers::kCrash) {
        // Whatever of it stands on the road is police: the shield spares it and
        // driving into it is "BUSTED!".
        EXPECT_TRUE(o.compareTag(game::tags::kCop)) << o.name();
        solids.push_back(spanOf(*box, onRoad));
      } else if (o.layer() == layers::kRoadBlock) {
        EXPECT_TRUE(box->isTrigger);
        EXPECT_TRUE(o.getComponent<game::RoadBlock>());
        trigger = spanOf(*box, onRoad);
        ++triggers;
      } else if (o.layer() == layers::kRoadblockDodge) {
        EXPECT_TRUE(box->isTrigger);
        EXPECT_TRUE(o.compareTag(game::tags::kCop));
        EXPECT_TRUE(o.getComponent<game::NearMiss>());
        zone = spanOf(*box, onRoad);
        ++zones;
      } else {
        ADD_FAILURE() << o.name() << " on layer " << o.layer();
      }
    }
    // The spans hold just the last box found, so they mean something only if there was exactly one
    // of each.
    ASSERT_EQ(triggers, 1);
    ASSERT_EQ(zones, 1);
    // The dodge zone spans the whole road and everything the roadblock is made of.
    EXPECT_LE(zone.low, hw::kRailLeft + 0.01f);
    EXPECT_GE(zone.high, hw::kRailRight - 0.01f);
    // Front is the smallest z and back the largest, so the zone has to begin no later and end no
    // earlier than any solid box.
    for (const Span& s : solids) {
      EXPECT_LE(zone.front, s.front);
      EXPECT_GE(zone.back, s.back);
    }
    ASSERT_FALSE(layouts[i].openLanes.empty());
    for (int lane = 1; lane <= hw::kLanes; ++lane) {
      SCOPED_TRACE(lane);
      const float c = hw::laneCentre(lane);
      // The strip a car needs when centred in the lane: 1 m of half width plus 0.3 m of clearance,
      // so 1.3 m to either side. For a lane centred at 4 m that is 2.7 to 5.3 m.
      const float from = c - kCarHalfWidth - kClearance, to = c + kCarHalfWidth + kClearance;
      const bool open = std::count(layouts[i].openLanes.begin(), layouts[i].openLanes.end(), lane);
      const bool solidIn = std::any_of(solids.begin(), solids.end(),
                                       [&](const Span& s) { return overlaps(s, from, to); });
      if (open) {
        EXPECT_FALSE(solidIn) << "a car in an open lane touches the police";
        // Traffic passing in it never reaches the trigger with its near-miss zone.
        EXPECT_FALSE(overlaps(trigger, c - widestZoneReach(lane), c + widestZoneReach(lane)));
      } else {
        // A closed lane may be blocked by a solid box or by the trigger alone, but the trigger
        // must reach into the middle metre of the lane; grazing its edge does not count.
        EXPECT_TRUE(solidIn || overlaps(trigger, c - 0.5f, c + 0.5f))
            << "a closed lane lets a car through";
      }
    }
    Destroy(block);
    // Gives the removal a frame to take effect, so the next roadblock does not share the scene
    // with this one.
    frames(1);
  }
}

TEST_F(RoadblockTemplatesTest, PoliceCarsFlashRedAndBlueWailAndOneCallsOnTheRadio) {
  struct Case {
    float seconds;
    bool red;
  };
  // Red holds for the first quarter of a second of each half-second cycle and blue for the second.
  // At 0.76 s the bar is 0.26 s into its second cycle, so blue; at 10.1 s twenty whole cycles
  // leave 0.1 s, so red.
  const Case cases[] = {{0.f, true},  {0.24f, true},  {0.26f, false}, {0.49f, false},
                        {0.5f, true}, {0.76f, false}, {10.1f, true}};
  for (const Case& c : cases) EXPECT_EQ(PoliceLightBar::redLit(c.seconds), c.red) << c.seconds;

  for (const Template& t : roadblockTemplates(police)) {
    SCOPED_TRACE(t.name);
    GameObject* block = Instantiate(t, Vec3(0.f), identityQuat());
    // Counted per block, whatever the number of police cars: several radios would talk over each
    // other.
    int radios = 0;
    for (auto* radio : block->getComponentsInChildren<game::PoliceChatAudio>(true)) {
      ++radios;
      EXPECT_EQ(radio->clips.size(), 4u);
      EXPECT_TRUE(radio->sound->isPlaying());
      EXPECT_EQ(radio->sound->outputAudioMixerGroup, police);
    }
    EXPECT_EQ(radios, 1);
    const auto bars = block->getComponentsInChildren<PoliceLightBar>(true);
    ASSERT_FALSE(bars.empty());
    for (PoliceLightBar* bar : bars) {
      EXPECT_TRUE(bar->gameObject().compareTag(game::tags::kCop));
      ASSERT_TRUE(bar->glow);
      EXPECT_EQ(bar->glow->type, LightType::Point);
      auto* siren = bar->transform().find("Siren");
      ASSERT_TRUE(siren);
      auto* source = siren->gameObject().getComponent<AudioSource>();
      EXPECT_TRUE(source->loop);
      EXPECT_TRUE(siren->gameObject().getComponent<game::SirenVolume>());
      EXPECT_EQ(source->outputAudioMixerGroup, police);
    }
    // Over half a second the bar shows red and blue, never both at once, and the
    // light it throws follows.
    bool sawRed = false, sawBlue = false;
    // At sixty frames a second this is about 0.67 s, longer than a whole cycle, so both colours
    // must turn up wherever in the cycle the bar starts.
    for (int f = 0; f < 40; ++f) {
      frames(1);
      for (PoliceLightBar* bar : bars) {
        // A lamp counts as lit when its renderer holds the bar's own lit material; the check
        // compares which material it is, not its colour.
        const bool red = bar->redLamps->sharedMaterial == bar->redOn;
        const bool blue = bar->blueLamps->sharedMaterial == bar->blueOn;
        EXPECT_NE(red, blue);
        EXPECT_EQ(bar->glow->color.r > bar->glow->color.b, red);
        sawRed |= red;
        sawBlue |= blue;
      }
    }
    EXPECT_TRUE(sawRed && sawBlue);
    // The sirens are at their level over a clear screen.
    for (auto* siren : block->getComponentsInChildren<game::SirenVolume>(true))
      EXPECT_NEAR(siren->sound->volume, game::SirenVolume::kFullVolume, 1e-6f);
    Destroy(block);
    frames(1);
  }
}

// Placed by the real spawn points of every segment: upright on the road, facing
// along it, centred across it; and no traffic is born where it may stand.
TEST_F(RoadblockTemplatesTest, OnEverySegmentTheRoadblockStandsAcrossTheRoad) {
  const auto templates = roadblockTemplates(police);
  // The disabled keeper does not advance this by itself.
  keeper->elapsedSinceStart = 450;
  for (int type = 0; type < kRoadSegmentTypes; ++type) {
    SCOPED_TRACE("segment " + std::to_string(type));
    // Queued rolls go to whoever asks first, so everything else on the segment that rolls is
    // disabled below, before the first frame runs.
    Random::queue({100.0, 1.0});  // the spawn point's roll, the first roadblock
    LaneCars traffic;
    for (auto& lane : traffic)
      lane.push_back(
          Template{"Car", [](Scene& sc) -> GameObject& { return sc.createObject("Car"); }});
    GameObject* segment =
        Instantiate(highwaySegment(type, traffic, templates), Vec3(0.f), identityQuat());
    // Posts from 45 m before the roadblock to 8 m past it guide cars but bear none.
    const SegmentLayout& layout = roadSegmentLayout(type);
    // The barren stretch is measured from here with open ends: for a roadblock at 100 m, posts
    // strictly between 55 m and 108 m must bear no traffic.
    const float at = layout.roadblockPoints.front().along;
    const auto posts = segment->getComponentsInChildren<game::AIControl>(true);
    ASSERT_EQ(posts.size(), layout.trafficPosts.size());
    int barren = 0;
    // Relies on the components coming back in the same order as the layout lists its posts.
    for (size_t p = 0; p < posts.size(); ++p) {
      const float along = layout.trafficPosts[p].along;
      const bool near = along > at - 45.f && along < at + 8.f;
      EXPECT_EQ(posts[p]->Spawnable, !near) << along;
      barren += near;
      posts[p]->setEnabled(false);  // their rolls are not this test's
    }
    EXPECT_GE(barren, 4) << "at least one post per lane";
    // The 35 degrees turn the road away from the world's axes, so the checks below have to go by
    // the piece's own direction.
    segment->transform().setEulerAngles(Vec3(-90.f, 35.f, -90.f));
    // The cassette points roll too; only the roadblock's roll is queued here.
    for (auto* cassette : segment->getComponentsInChildren<game::CassetteSpawn>(true))
      cassette->setEnabled(false);
    // So do the roadside's prop points.
    for (auto* prop : segment->getComponentsInChildren<game::PropSpawn>(true))
      prop->setEnabled(false);
    for (auto* prop : segment->getComponentsInChildren<game::PropPoolSpawn>(true))
      prop->setEnabled(false);
    // The street lamps follow a time of day this scene has not got.
    for (auto* lamp : segment->getComponentsInChildren<game::LightSwitch>(true))
      lamp->setEnabled(false);
    // A little over three seconds at sixty frames a second, within which the spawn point must have
    // placed its roadblock.
    frames(3 * 60 + 2);
    auto* point = segment->getComponentInChildren<game::RoadblockSpawn>();
    ASSERT_TRUE(point);
    // The spawn point's own mesh must be hidden in play.
    EXPECT_FALSE(point->gameObject().getComponent<MeshRenderer>()->enabled());
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    ASSERT_TRUE(point->ChildProp);
    const Transform& onRoad = *point->ChildProp->transform().find("OnRoad");
    const auto* piece = segment->getComponent<game::RoadPiece>();
    Vec3 roadForward(0.f);
    // This call also fills in roadForward, so it has to come before the check of the heading.
    EXPECT_NEAR(piece->lateralOffset(onRoad.position(), &roadForward), 0.f, 0.05f);
    EXPECT_NEAR(glm::distance(onRoad.position(), point->transform().position()), 0.f, 1e-3f)
        << "on the road surface";
    // A dot product of 0.999 allows a tilt of about 2.6 degrees; the heading below gets the same
    // margin.
    EXPECT_GT(glm::dot(onRoad.up(), Vec3(0.f, 1.f, 0.f)), 0.999f);
    EXPECT_GT(glm::dot(onRoad.forward(), glm::normalize(roadForward)), 0.999f);
    // A roll left unused would otherwise be taken by the next segment in place of its own.
    Random::clearQueue();
    Destroy(segment);
    frames(1);
    // The count lives in the controller, which outlasts the segment, so it is reset to give the
    // next type the same start.
    gc->RoadBlocksCount = 0;
  }
}

}  // namespace
