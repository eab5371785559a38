#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/EngineServices.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"

namespace testing_models {

// A fresh active scene per test, and the engine's services reset around it.
class ModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineServices::resetAll();
    engine::Log::setQuiet(true);
    engine::SceneManager::registerScene("ModelFixture", [](engine::Scene&) {});
    engine::SceneManager::loadImmediately("ModelFixture");
  }
  void TearDown() override {
    engine::EngineServices::resetAll();
    engine::SceneManager::clearRegistry();
    engine::Log::setQuiet(false);
  }
  engine::Scene& scene() { return engine::SceneManager::activeScene(); }
};

inline bool finite(const engine::Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A mesh the renderer and a triangle collider can take as it is: arrays that
// match, indices in range, finite numbers, unit normals, no zero-area triangles,
// and every triangle wound the way its normals face (so it is not culled away).
inline void expectSoundMesh(const engine::Mesh& m, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_TRUE(m.valid());
  ASSERT_FALSE(m.triangles.empty());
  ASSERT_EQ(m.normals.size(), m.vertices.size());
  int bad = 0;
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    if (!finite(m.vertices[i]) || !finite(m.normals[i]) ||
        std::fabs(glm::length(m.normals[i]) - 1.f) > 1e-3f)
      ++bad;
  }
  EXPECT_EQ(bad, 0) << "vertices with a non-finite position or a normal that is not unit length";
  int degenerate = 0, inverted = 0;
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    const engine::Vec3 &a = m.vertices[m.triangles[t]], &b = m.vertices[m.triangles[t + 1]],
                       &c = m.vertices[m.triangles[t + 2]];
    const engine::Vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-10f) {
      ++degenerate;
      continue;
    }
    const engine::Vec3 n =
        m.normals[m.triangles[t]] + m.normals[m.triangles[t + 1]] + m.normals[m.triangles[t + 2]];
    if (glm::dot(face, n) <= 0.f) ++inverted;
  }
  EXPECT_EQ(degenerate, 0);
  EXPECT_EQ(inverted, 0) << "triangles wound against their normals";
}

}  // namespace testing_models
