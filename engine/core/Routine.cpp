/*
 * Runs coroutines as tasks tied to an owner Object and resumes each one when its wait is over.
 * start() runs a routine at once up to its first wait, and resumeDue() later continues those that
 * are due. In each task `root` is the outermost coroutine and `leaf` the innermost awaited one,
 * which is the one resumed. Awaiting a wait object records its condition in the task through
 * suspendOn(). Ended tasks are marked done first and leave the list in compact(), once no start or
 * resume is in progress.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Scheduler {
  // Held by pointer so that a task keeps its address when the vector grows; the coroutine promises
  // point back to it.
  std::vector<std::unique_ptr<RoutineTask>> tasks;
  uint64_t nextId = 1;
  int depth = 0;  // >0 while the routine stage iterates
};

Scheduler& scheduler() {
  static Scheduler s;
  return s;
}

// Must not be called while the task is running, since destroying a coroutine that is not suspended
// is undefined behaviour.
void destroyTask(RoutineTask& t) {
  if (t.root) {
    t.root.destroy();  // destroys awaited children held in its frame too
    t.root = {};
    t.leaf = {};
  }
  t.done = true;
}

void runTask(RoutineTask& t) {
  t.running = true;
  t.wait = WaitKind::None;
  t.leaf.resume();
  t.running = false;
  // Control is back here, so the coroutine is suspended and its frame can be destroyed. This is
  // where a stop requested from inside the routine takes effect.
  if (t.done || t.cancelRequested) destroyTask(t);
}

bool due(const RoutineTask& t) {
  if (t.suspendedFrame >= Time::frameCount()) return false;  // never in the frame it waited
  switch (t.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledUntil:
      // The margin absorbs rounding in summed frame times: ten steps of 0.1 add up to just under
      // 1, yet must end a wait until 1.
      return Time::timeExact() + 1e-9 >= t.until;
    case WaitKind::RealUntil:
      return Time::realtimeExact() + 1e-9 >= t.until;
    case WaitKind::Predicate:
      return !t.predicate || t.predicate();
  }
  return true;
}

void compact() {
  Scheduler& s = scheduler();
  // A start() or resumeDue() further up the stack still holds references into the list, so removal
  // waits for the outermost one.
  if (s.depth > 0) return;
  std::erase_if(s.tasks, [](const std::unique_ptr<RoutineTask>& t) { return t->done; });
}

void suspendOn(Routine::Handle h, WaitKind kind, double until) {
  RoutineTask* t = h.promise().task;
  t->wait = kind;
  t->until = until;
  t->suspendedFrame = Time::frameCount();
}

}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// The child joins its parent's task and becomes the leaf, so a wait inside it suspends the whole
// chain. Returning its handle starts it directly, without nesting another resume() on the stack.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineTask* task = parent.promise().task;
  handle_.promise().task = task;
  handle_.promise().continuation = parent;
  task->leaf = handle_;
  return handle_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // The awaited child has finished, so the parent becomes the leaf again and continues
    // immediately.
    p.task->leaf = Handle::from_address(p.continuation.address());
    return p.continuation;
  }
  // The outermost routine has ended. Its frame is left for runTask() to destroy after resume()
  // returns.
  p.task->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("routine '") + (task ? task->name : "") + "' failed: " + e.what());
  } catch (...) {
    Log::error("routine failed with an unknown exception");
  }
  // Ends the whole task, not just the coroutine that threw, once control returns to runTask().
  if (task) task->cancelRequested = true;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  suspendOn(h, WaitKind::ScaledUntil, Time::timeExact() + seconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
  suspendOn(h, WaitKind::RealUntil, Time::realtimeExact() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  suspendOn(h, WaitKind::NextFrame, 0.0);
}
void WaitUntilGameTime::await_suspend(Routine::Handle h) const noexcept {
  // A time already past still costs one frame, because due() refuses the frame in which the wait
  // began.
  suspendOn(h, WaitKind::ScaledUntil, time);
}
void WaitUntil::await_suspend(Routine::Handle h) {
  suspendOn(h, WaitKind::Predicate, 0.0);
  h.promise().task->predicate = std::move(predicate);
}

RoutineId Routines::start(Object& owner, Routine routine, std::string name,
                          bool survivesDeactivation) {
  // Ids begin at 1, so 0 can stand for no routine.
  if (!routine.valid()) return 0;
  Scheduler& s = scheduler();
  auto task = std::make_unique<RoutineTask>();
  RoutineTask& t = *task;
  t.id = s.nextId++;
  t.owner = owner.handle();
  t.name = std::move(name);
  t.survivesDeactivation = survivesDeactivation;
  t.root = routine.release();
  t.leaf = t.root;
  // Must be set before the first resume, because waits and awaited children find their task
  // through the promise.
  t.root.promise().task = &t;
  s.tasks.push_back(std::move(task));
  // Copied because compact() may free the task if the routine finished without waiting.
  const RoutineId id = t.id;
  ++s.depth;  // the vector may grow while it runs; keep tasks where they are
  runTask(t);
  --s.depth;
  compact();
  return id;
}

// Skips tasks already done. A running one still counts in liveCount() until it suspends, though
// isRunning() and hasNamed() already report it as gone.
void Routines::stopWhere(const std::function<bool(const RoutineTask&)>& which) {
  for (auto& t : scheduler().tasks) {
    if (t->done || !which(*t)) continue;
    if (t->running) t->cancelRequested = true;  // ends when it next suspends
    else destroyTask(*t);
  }
  compact();
}

void Routines::stop(RoutineId id) {
  stopWhere([id](const RoutineTask& t) { return t.id == id; });
}

void Routines::stopNamed(const Object& owner, const std::string& name) {
  stopWhere([&](const RoutineTask& t) { return t.owner == owner.handle() && t.name == name; });
}

void Routines::stopOwnedBy(const Object& owner, bool includeSurvivors) {
  stopWhere([&](const RoutineTask& t) {
    return t.owner == owner.handle() && (includeSurvivors || !t.survivesDeactivation);
  });
}

void Routines::stopSurvivorsOwnedBy(const Object& owner) {
  stopWhere([&](const RoutineTask& t) {
    return t.owner == owner.handle() && t.survivesDeactivation;
  });
}

bool Routines::isRunning(RoutineId id) {
  for (auto& t : scheduler().tasks)
    if (t->id == id) return !t->done && !t->cancelRequested;
  return false;
}

bool Routines::hasNamed(const Object& owner, const std::string& name) {
  for (auto& t : scheduler().tasks)
    if (!t->done && !t->cancelRequested && t->owner == owner.handle() && t->name == name)
      return true;
  return false;
}

size_t Routines::liveCount() {
  size_t n = 0;
  for (auto& t : scheduler().tasks)
    if (!t->done) ++n;
  return n;
}

void Routines::resumeDue() {
  Scheduler& s = scheduler();
  ++s.depth;
  const size_t count = s.tasks.size();  // routines started in this stage wait for the next
  // Goes by index because a resumed routine may start others and make the vector reallocate.
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& t = *s.tasks[i];
    if (t.done || t.running) continue;
    // The owner is gone, so the routine is destroyed unresumed and its body cannot touch the dead
    // object.
    if (!Object::resolve(t.owner)) {
      destroyTask(t);
      continue;
    }
    if (due(t)) runTask(t);
  }
  --s.depth;
  compact();
}

void Routines::clear() {
  Scheduler& s = scheduler();
  // A routine that calls clear() is itself running, so it is passed over and carries on.
  for (auto& t : s.tasks)
    if (!t->running) destroyTask(*t);
  compact();
}

}  // namespace engine
