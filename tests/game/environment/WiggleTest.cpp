/*
 * Drives a Wiggle with frames of 0.1 s and compares its position with the ends it picked for
 * itself. The ends are random, so the tests check them against the allowed range and then use the
 * picked values as the reference for the movement. One test follows a single excursion, one the
 * change to the next, and one the rotation limits.
 */
#include "game/environment/Wiggle.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/environment/EnvironmentFixture.h"

using namespace engine;

namespace {

class WiggleTest : public testing_environment::EnvironmentFixture {
 protected:
  // A wiggle started on its first frame; dt of 0.1 s makes f land on tenths.
  game::Wiggle& started(const Vec3& at, bool noZMove) {
    // The ranges must be set before the first frame, since that is when the ends are picked from
    // them.
    game::Wiggle& w = make<game::Wiggle>("Buoy", at);
    w.noZMove = noZMove;
    w.posRange = 2.f;
    w.rotRange = 5.f;
    frames(1, 0.1);
    return w;
  }
};

TEST_F(WiggleTest, EachExcursionGoesOutToItsEndAtTheHalfAndBackByTheEnd) {
  game::Wiggle& w = started({10.f, 3.f, 40.f}, /*noZMove=*/true);
  EXPECT_EQ(w.endPos.z, 0.f) << "no z move: the end lies on z = 0, not near 40";
  EXPECT_LE(std::fabs(w.endPos.x - 10.f), 2.f);
  EXPECT_LE(std::fabs(w.endPos.y - 3.f), 2.f);
  EXPECT_LE(std::fabs(w.endRot.z - w.startRot.z), 5.f);
  const Vec3 end = w.endPos;
  frames(5, 0.1);  // f = 0.5
  EXPECT_LT(glm::distance(w.transform().position(), end), 1e-3f);
  // The way out is (1 - 0.7) * 2 = 0.6 here.
  frames(2, 0.1);  // f = 0.7: on the way back, 60 % of the way out
  EXPECT_LT(glm::distance(w.transform().position(), w.startPos + (end - w.startPos) * 0.6f), 1e-3f);
}

TEST_F(WiggleTest, AtTheEndOfAnExcursionItPicksNewEndsAndStaysPutForThatFrame) {
  game::Wiggle& w = started({0.f, 0.f, 0.f}, /*noZMove=*/false);
  frames(9, 0.1);  // f = 0.9
  const Vec3 before = w.transform().position();
  const Vec3 oldEnd = w.endPos;
  frames(1, 0.1);  // f = 1: new ends, no move
  EXPECT_EQ(w.transform().position(), before);
  EXPECT_NE(w.endPos, oldEnd);
  EXPECT_NEAR(w.startTime, Time::time(), 1e-5f);
  EXPECT_NE(w.endPos.z, 0.f) << "z moves when allowed";
}

TEST_F(WiggleTest, LockedRotationKeepsOnlyTheZTurn) {
  game::Wiggle& w = make<game::Wiggle>("Sign", {0.f, 0.f, 0.f});
  // Tilts about x and y are given so that the zeros expected below can't come from the starting
  // pose.
  w.transform().setEulerAngles({20.f, 30.f, 10.f});
  w.lockRotToZ = true;
  w.rotRange = 3.f;
  frames(1, 0.1);
  EXPECT_EQ(w.endRot.x, 0.f);
  EXPECT_EQ(w.endRot.y, 0.f);
  EXPECT_LE(std::fabs(w.endRot.z - w.startRot.z), 3.f);
}

}  // namespace
