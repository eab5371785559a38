/*
 * Moves its object up and sideways a step per frame, with the rise growing faster as more messages
 * are counted after its start.
 */
#include "game/environment/FloatUp.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/flow/GameController.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(FloatUp);

namespace {
constexpr float kRiseStep = 0.01f;  // units per frame per frame for each message counted
constexpr float kDrift = 0.15f;     // units per frame, the largest sideways drift
}  // namespace

void FloatUp::fields(FieldVisitor& v) {
  v.field("yPos", yPos);
  v.field("newYPos", newYPos);
  v.field("xPos", xPos);
  v.field("randomness", randomness);
  v.field("upSpeed", upSpeed);
}

void FloatUp::start() {
  GameControllerScript = &RequireComponent<GameController>("GameController", "FloatUp");
  const Vec3 p = transform().position();
  xPos = p.x;
  yPos = p.y;
  randomness = Random::range(-kDrift, kDrift);
  upSpeed = GameControllerScript->CentralTextsOut;
}

void FloatUp::update() {
  if (!GameControllerScript) return;
  // If the count was 3 at start, following is 1 and the rise grows by 0.01 a frame; two more
  // messages make it 3 and 0.03.
  const int following = GameControllerScript->CentralTextsOut + 1 - upSpeed;
  newYPos += static_cast<float>(following) * kRiseStep;
  const Vec3 p = transform().position();
  // The height builds on the transform's current value, while x comes from xPos alone, so outside
  // changes to x are lost.
  yPos = p.y + newYPos;
  xPos += randomness;
  transform().setPosition(Vec3(xPos, yPos, p.z));
}

}  // namespace game
