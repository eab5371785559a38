/*
 * Turns changes of the enabled flag and of the object's active state into awake, onEnable and
 * onDisable calls. internalRefreshActive() compares the wanted state with liveEnabled_, so
 * repeated calls without a change do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  internalRefreshActive();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::internalRefreshActive() {
  if (!owner_ || destroyed_) return;
  Scene& s = owner_->scene();
  if (!awoken_) {
    if (!owner_->activeInHierarchy() || s.building()) return;
    // Set before the call, so a refresh from inside awake() cannot run it twice.
    awoken_ = true;
    awake();
  }
  // Worked out after awake(), which may itself disable or destroy the component.
  const bool live = enabled_ && owner_->activeInHierarchy() && !destroyed_;
  if (live && !liveEnabled_) {
    liveEnabled_ = true;
    onEnable();
    if (!started_) s.internalQueueStart(*this);
  } else if (!live && liveEnabled_) {
    liveEnabled_ = false;
    onDisable();
  }
}

void Component::internalStart() {
  if (started_) return;
  started_ = true;
  start();
}

}  // namespace engine
