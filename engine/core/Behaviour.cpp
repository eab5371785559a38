/*
 * Gives a behaviour its routines and timed calls, both run by the Routines service with the
 * behaviour as owner. Timed calls are routines too, started under a prefixed name and marked to
 * survive deactivation. That mark decides which stop calls reach them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Keeps timed calls apart from routines of the same name: invoke("spawn") runs as "invoke:spawn",
// so stopRoutine("spawn") leaves it alone.
const std::string kInvokePrefix = "invoke:";

// fn is taken by value so that it lives in the coroutine, which outlasts the call that started it.
Routine invokeOnce(std::function<void()> fn, double at) {
  co_await WaitUntilGameTime{at};
  fn();
}

Routine invokeEvery(std::function<void()> fn, double first, double every) {
  // Each call is scheduled from the previous target time, so the rhythm never drifts.
  double next = first;
  for (;;) {
    co_await WaitUntilGameTime{next};
    fn();
    // Without a positive interval the target time would never move on, so the call happens once.
    if (every <= 0.0) co_return;
    next += every;
  }
}

}  // namespace

Behaviour::~Behaviour() { Routines::stopOwnedBy(*this); }

RoutineId Behaviour::startRoutine(Routine routine) {
  return Routines::start(*this, std::move(routine));
}

RoutineId Behaviour::startRoutine(const std::string& name, Routine routine) {
  return Routines::start(*this, std::move(routine), name);
}

RoutineId Behaviour::startRoutine(const std::string& name) {
  auto it = declared_.find(name);
  if (it == declared_.end()) {
    Log::error(std::string(typeName()) + ": no routine named '" + name + "'");
    return 0;
  }
  // The factory makes a fresh routine for each start, since a coroutine that has run cannot be run
  // again.
  return Routines::start(*this, it->second(), name);
}

void Behaviour::declareRoutine(const std::string& name, std::function<Routine()> factory) {
  declared_[name] = std::move(factory);
}

void Behaviour::stopRoutine(RoutineId id) { Routines::stop(id); }
void Behaviour::stopRoutine(const std::string& name) { Routines::stopNamed(*this, name); }
void Behaviour::stopAllRoutines() {
  Routines::stopOwnedBy(*this, /*includeSurvivors=*/false);
}

void Behaviour::invoke(const std::string& name, std::function<void()> fn, float delaySeconds) {
  Routines::start(*this, invokeOnce(std::move(fn), Time::timeExact() + delaySeconds),
                  kInvokePrefix + name, /*survivesDeactivation=*/true);
}

void Behaviour::invokeRepeating(const std::string& name, std::function<void()> fn,
                                float delaySeconds, float repeatSeconds) {
  Routines::start(*this,
                  invokeEvery(std::move(fn), Time::timeExact() + delaySeconds, repeatSeconds),
                  kInvokePrefix + name, /*survivesDeactivation=*/true);
}

void Behaviour::cancelInvoke(const std::string& name) {
  Routines::stopNamed(*this, kInvokePrefix + name);
}

// Timed calls are the routines started here as survivors, so plain routines keep running.
void Behaviour::cancelInvoke() { Routines::stopSurvivorsOwnedBy(*this); }

bool Behaviour::isInvoking(const std::string& name) const {
  return Routines::hasNamed(*this, kInvokePrefix + name);
}

void Behaviour::internalObjectDeactivated() {
  Routines::stopOwnedBy(*this, /*includeSurvivors=*/false);
}

// Unlike deactivation, this ends the timed calls as well.
void Behaviour::internalCancelRoutines() { Routines::stopOwnedBy(*this); }

}  // namespace engine
