#pragma once
// Handles: references to scene objects and components that may be destroyed while the handle is held
// (across a wait, in a list of another component). A handle to a destroyed thing reads as null, and
// reaching through it throws DestroyedObjectError instead of touching freed memory.
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

class DestroyedObjectError : public std::runtime_error {
 public:
  DestroyedObjectError() : std::runtime_error("the object behind this reference has been destroyed") {}
};

// Shared by everything that refers to one object or component; flipped once, on destruction.
struct LifeToken {
  bool alive = true;
};
using Life = std::shared_ptr<LifeToken>;

class Component;
class SceneObject;
class Transform;

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target, Life life) : target_(target), life_(std::move(life)) {
    if (!target_) life_.reset();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : target_(other.Raw()), life_(other.LifeOf()) {
    if (!target_) life_.reset();
  }

  [[nodiscard]] bool Alive() const noexcept { return target_ && life_ && life_->alive; }
  explicit operator bool() const noexcept { return Alive(); }

  T& Get() const {
    if (!Alive()) throw DestroyedObjectError();
    return *target_;
  }
  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }
  // The target while it lives, otherwise null; never throws.
  [[nodiscard]] T* Raw() const noexcept { return Alive() ? target_ : nullptr; }
  [[nodiscard]] const Life& LifeOf() const noexcept { return life_; }

  void Reset() noexcept {
    target_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Handle& h, std::nullptr_t) noexcept { return !h.Alive(); }
  // Two handles are equal when they name the same target; a destroyed target equals nothing but null.
  template <class U>
  bool operator==(const Handle<U>& other) const noexcept {
    if (!Alive() || !other.Alive()) return !Alive() && !other.Alive();
    // An interface and its component sit at different addresses inside one object: compare as the
    // common type where there is one.
    if constexpr (std::is_convertible_v<U*, T*>) {
      return target_ == static_cast<T*>(other.Raw());
    } else if constexpr (std::is_convertible_v<T*, U*>) {
      return static_cast<U*>(target_) == other.Raw();
    } else if constexpr (std::is_polymorphic_v<T> && std::is_polymorphic_v<U>) {
      return dynamic_cast<const void*>(target_) == dynamic_cast<const void*>(other.Raw());
    } else {
      return static_cast<const void*>(target_) == static_cast<const void*>(other.Raw());
    }
  }

 private:
  T* target_ = nullptr;
  Life life_;
};

}  // namespace engine
