#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

// The physics of one scene, on Bullet. Each fixed step (after every fixedUpdate):
// bring Bullet up to date with the scene (new or changed colliders and bodies,
// transforms moved by game code), run the wheels, step once, write the bodies back
// to their transforms, then tell both objects of every trigger enter and exit and
// every collision enter.
class PhysicsWorld : public SceneExtension {
 public:
  static constexpr float kDefaultGravity = -9.81f;  // m/s², along y

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void fixedStep(float dt) override;

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c);
  // The collider is destroyed: whatever was kept of it for switching it on again goes.
  void forgetCollider(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  void bodyChanged(Rigidbody& b);
  void addWheel(WheelCollider& w);
  void removeWheel(WheelCollider& w);

  // Builds what changed since the last step, so queries see new objects at once.
  void resolve();
  // Builds the shape of a static triangle mesh ahead, for a MeshCollider with this
  // mesh (and world scale) laid later: the costly part (its tree) is then done.
  void prepareMeshShape(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices,
                        const Vec3& scale = Vec3(1.f));

  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit& hit, bool hitTriggers, const Rigidbody* ignore);

  Vec3 gravity() const;
  void setGravity(const Vec3& g);

  // Engine: the Bullet world and the way back from its objects.
  btDiscreteDynamicsWorld& bullet();
  static Collider* colliderOf(const btCollisionObject* object, int childIndex);
  static Rigidbody* bodyOf(const btCollisionObject* object);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
