#pragma once
// Component lifecycle, documented once for the whole engine.
//
// awake()        once, when the component exists and its object is active in the
//                hierarchy (deferred while a template or scene is being built, so
//                designer values are in place; deferred until first activation for
//                objects created inactive).
// onEnable()     after awake, and whenever component and object become active again.
// start()        once, before the first update, in the frame after the component
//                became active (a component added during a stage starts next frame).
// fixedUpdate()  once per fixed step, zero or more times a frame.
// update()       once a frame.
// lateUpdate()   once a frame, after every update, the routines and the animators.
// onDisable()    when the component or its object stops being active.
// onDestroy()    at the end of the frame in which Destroy was called.
// onTriggerEnter/Exit, onCollisionEnter: from the physics step.
//
// Frame order: clock, input, start, fixed steps (fixedUpdate of all, physics step,
// contact callbacks), update, routines, animators, lateUpdate, render, destroys.
// Every hook has an empty default.
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;

struct ContactPoint {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float separation = 0.f;
};

struct Collision {
  Collider* collider = nullptr;  // the other object's collider
  GameObject* gameObject = nullptr;
  Vec3 relativeVelocity{0.f};
  std::vector<ContactPoint> contacts;
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;

  // The class name used by --watch, the animator and the logs.
  virtual const char* typeName() const = 0;
  virtual void fields(FieldVisitor& /*visitor*/) {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  // Engine components that register with a layer-aware service listen here.
  virtual void onLayerChanged() {}

  // Engine bookkeeping; not for game code.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool liveEnabled() const { return liveEnabled_; }
  void internalSetOwner(GameObject* owner) { owner_ = owner; }
  void internalRefreshActive();  // calls awake/onEnable/onDisable as the state demands
  void internalStart();
  // The object stopped being active in the hierarchy: its routines end.
  virtual void internalObjectDeactivated() {}
  virtual void internalCancelRoutines() {}
  void internalMarkDestroyed() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }
  // Which per-frame lists the scene keeps this component in.
  virtual bool wantsFrameCalls() const { return false; }

 private:
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool liveEnabled_ = false;  // onEnable has run without a matching onDisable
  bool destroyed_ = false;
};

// Declares the class name of a component: ENGINE_COMPONENT(GameController).
#define ENGINE_COMPONENT(ClassName)                               \
 public:                                                          \
  static constexpr const char* kTypeName = #ClassName;            \
  const char* typeName() const override { return kTypeName; }

}  // namespace engine
