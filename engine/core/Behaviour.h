#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// A game behaviour: a component the frame loop calls every frame, with routines
// and timed invocations of its own.
class Behaviour : public Component {
 public:
  ~Behaviour() override;
  bool wantsFrameCalls() const override { return true; }

  // Routines: they end with the object (destroyed or deactivated).
  RoutineId startRoutine(Routine routine);
  RoutineId startRoutine(const std::string& name, Routine routine);
  // Starts the routine declared under `name` (see declareRoutine).
  RoutineId startRoutine(const std::string& name);
  void declareRoutine(const std::string& name, std::function<Routine()> factory);
  void stopRoutine(RoutineId id);
  void stopRoutine(const std::string& name);
  void stopAllRoutines();

  // Timed calls on scaled time; they run on while the object is inactive.
  void invoke(const std::string& name, std::function<void()> fn, float delaySeconds);
  void invokeRepeating(const std::string& name, std::function<void()> fn, float delaySeconds,
                       float repeatSeconds);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;

  void internalObjectDeactivated() override;
  void internalCancelRoutines() override;

 private:
  std::unordered_map<std::string, std::function<Routine()>> declared_;
};

}  // namespace engine
