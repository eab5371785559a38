#pragma once
// Scenery components need little: a few named objects and the clock.
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

namespace testing_environment {

class EnvironmentFixture : public testing_support::EngineFixture {
 protected:
  // An object built in one go, so its components wake with their designer values.
  template <class T>
  T& make(const std::string& name, const engine::Vec3& at = engine::Vec3(0.f)) {
    engine::BuildScope build(scene());
    engine::GameObject& o = scene().createObject(name);
    o.transform().setPosition(at);
    return *o.addComponent<T>();
  }
  // How far two rotations are apart, in degrees.
  static float degreesBetween(const engine::Quat& a, const engine::Quat& b) {
    const float d = std::min(1.f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2.f * std::acos(d) * 57.29578f;
  }
};

}  // namespace testing_environment
