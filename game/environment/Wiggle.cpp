/*
 * Moves the object between a fixed starting pose and a random end pose. start records the pose,
 * PickNewEnds draws an end and restarts the clock, and update blends out and back until the time
 * is up.
 */
#include "game/environment/Wiggle.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(Wiggle);

namespace {

// The ends are put in order, so a negative range gives the same interval as a positive one.
float around(float centre, float range) {
  const float a = centre - range, b = centre + range;
  return Random::range(std::min(a, b), std::max(a, b));
}

}  // namespace

void Wiggle::fields(FieldVisitor& v) {
  v.field("animDur", animDur);
  v.field("posRange", posRange);
  v.field("noZMove", noZMove);
  v.field("rotRange", rotRange);
  v.field("lockRotToZ", lockRotToZ);
  v.field("startTime", startTime);
  v.field("startPos", startPos);
  v.field("endPos", endPos);
  v.field("startRot", startRot);
  v.field("endRot", endRot);
}

void Wiggle::start() {
  startPos = transform().position();
  startRot = transform().eulerAngles();
  PickNewEnds();
}

void Wiggle::PickNewEnds() {
  startTime = Time::time();
  endPos.x = around(startPos.x, posRange);
  endPos.y = around(startPos.y, posRange);
  // This is the world's zero, not the starting depth: an object that starts at z 5 swings between
  // 5 and 0.
  endPos.z = noZMove ? 0.f : around(startPos.z, posRange);
  if (lockRotToZ) {
    endRot.x = 0.f;
    endRot.y = 0.f;
  } else {
    endRot.x = around(startRot.x, rotRange);
    endRot.y = around(startRot.y, rotRange);
  }
  endRot.z = around(startRot.z, rotRange);
}

void Wiggle::update() {
  const float f = (Time::time() - startTime) / animDur;
  // The pose is left alone on the frame that draws new ends.
  if (f >= 1.f) {
    PickNewEnds();
    return;
  }
  // A triangle wave: f of 0.25 and of 0.75 both give 0.5, and f of 0.5 reaches the end pose.
  const float g = f < 0.5f ? 2.f * f : 2.f * (1.f - f);
  transform().setPosition(startPos + (endPos - startPos) * g);
  transform().setEulerAngles(startRot + (endRot - startRot) * g);
}

}  // namespace game
