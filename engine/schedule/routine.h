#pragma once
// Routines: coroutines owned by a component's object and resumed by the engine once per frame, in the
// routines phase. A routine waits with `co_await WaitSeconds{t}` (scaled time) or
// `co_await WaitFrame{}`; it ends when its body returns, when it is stopped, when its object is
// deactivated or destroyed, or when its body throws (that ends this routine only).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/schedule/block_pool.h"

namespace engine {

class RoutineScheduler;

enum class RoutineWait : uint8_t { None, Seconds, Frame };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    float seconds = 0.f;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* frame, size_t size) noexcept { BlockPool::Give(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::Frame; }
  void await_resume() const noexcept {}
};

// Names one started routine, so its starter can stop it. Reads as null once the routine has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<bool> running) : running_(std::move(running)) {}
  [[nodiscard]] bool Running() const { return running_ && *running_; }
  explicit operator bool() const { return Running(); }
  const std::shared_ptr<bool>& Token() const { return running_; }

 private:
  std::shared_ptr<bool> running_;
};

}  // namespace engine
