#pragma once
// Tasks: fire-and-forget coroutines that belong to no object, resumed on the update timing of the
// frame loop (the tasks phase). A task waits with `co_await WaitMilliseconds{ms}` (scaled time) or
// `co_await WaitFrames{n}`, each optionally with a cancellation token; a cancelled wait ends the task
// quietly. Any other error ends the task and goes to the unobserved-error report.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/schedule/block_pool.h"

namespace engine {

class CancellationToken {
 public:
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}
  [[nodiscard]] bool Cancelled() const { return flag_ && *flag_; }

 private:
  std::shared_ptr<const bool> flag_;
};

class CancellationSource {
 public:
  CancellationToken Token() const { return CancellationToken(flag_); }
  void Cancel() { *flag_ = true; }
  [[nodiscard]] bool Cancelled() const { return *flag_; }

 private:
  std::shared_ptr<bool> flag_ = std::make_shared<bool>(false);
};

enum class TaskWait : uint8_t { None, Milliseconds, Frames };

class Task {
 public:
  struct promise_type {
    TaskWait wait = TaskWait::None;
    int amount = 0;
    CancellationToken token;
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* frame, size_t size) noexcept { BlockPool::Give(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// The waits have constructors, not aggregate initialisation, on purpose: g++ 12 destroys an
// aggregate temporary that is co_awaited twice, which would release the token's flag twice.
struct WaitMilliseconds {
  WaitMilliseconds(int milliseconds, CancellationToken token = {})
      : milliseconds(milliseconds), token(std::move(token)) {}
  int milliseconds;
  CancellationToken token;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    h.promise().wait = TaskWait::Milliseconds;
    h.promise().amount = milliseconds;
    h.promise().token = token;
  }
  void await_resume() const noexcept {}
};

struct WaitFrames {
  WaitFrames(int frames = 1, CancellationToken token = {}) : frames(frames), token(std::move(token)) {}
  int frames;
  CancellationToken token;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    h.promise().wait = TaskWait::Frames;
    h.promise().amount = frames;
    h.promise().token = token;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
