#pragma once
// Resumable routines on C++20 coroutines:
//
//   Routine Blink() {
//     co_await WaitSeconds{0.5f};      // scaled time
//     co_await WaitRealSeconds{1.f};   // unscaled time
//     co_await NextFrame{};
//     co_await OtherRoutine();         // runs it to its end first
//   }
//
// A started routine runs at once up to its first wait and then resumes in the
// routine stage of later frames. It belongs to a behaviour and is cancelled when
// that behaviour's object is destroyed or deactivated.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct RoutineTask;

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() noexcept {}

 private:
  Handle handle_;
};

enum class WaitKind : uint8_t { None, NextFrame, ScaledUntil, RealUntil, Predicate };

// One running routine with its stack of awaited routines.
struct RoutineTask {
  uint64_t id = 0;
  ObjectHandle owner;
  std::string name;
  bool survivesDeactivation = false;  // invokes keep running on inactive objects
  Routine::Handle root;
  Routine::Handle leaf;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  uint64_t suspendedFrame = 0;
  std::function<bool()> predicate;
  bool done = false;
  bool running = false;
  bool cancelRequested = false;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes at the first routine stage at which game time has reached `time`.
struct WaitUntilGameTime {
  double time;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes at the first routine stage at which the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

using RoutineId = uint64_t;

// The engine's routine service: every routine of every behaviour.
class Routines {
 public:
  // Starts `routine` for `owner`, running it up to its first wait now.
  static RoutineId start(Object& owner, Routine routine, std::string name = {},
                         bool survivesDeactivation = false);
  static void stop(RoutineId id);
  static void stopNamed(const Object& owner, const std::string& name);
  static void stopOwnedBy(const Object& owner, bool includeSurvivors = true);
  static void stopSurvivorsOwnedBy(const Object& owner);
  static void stopWhere(const std::function<bool(const RoutineTask&)>& which);
  static bool isRunning(RoutineId id);
  static bool hasNamed(const Object& owner, const std::string& name);
  static size_t liveCount();

  // The frame loop's routine stage.
  static void resumeDue();
  // Drops every routine (scene teardown in tests, shutdown).
  static void clear();
};

}  // namespace engine
