#pragma once
// Callbacks with an identity, and the multicast list that holds them. A listener is removed by
// building a second callback that names the same target and operation, so identity must not
// depend on which callback value was stored.
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// One listener: the callable plus the (target, operation) pair that decides equality.
template <class... Args>
class Callback {
 public:
  Callback() = default;

  // A member operation of a target object. Two callbacks built this way are equal when they name
  // the same object and the same member, however often they were built.
  template <class T, class U>
  requires std::is_base_of_v<U, T>
  static Callback Of(T* target, void (U::*operation)(Args...)) { return OfMember(target, operation); }
  template <class T, class U>
  requires std::is_base_of_v<U, T>
  static Callback Of(const T* target, void (U::*operation)(Args...) const) {
    return OfMember(target, operation);
  }

  // A free callable whose identity is given explicitly: equal to another named callback with the
  // same target and the same operation name. An empty callable gives a null callback.
  static Callback Of(const void* target, std::string_view operationName, std::function<void(Args...)> call) {
    Callback callback;
    if (!call) return callback;
    callback.call_ = std::move(call);
    callback.kind_ = Kind::kNamed;
    callback.target_ = target;
    callback.operationName_ = operationName;
    return callback;
  }

  explicit operator bool() const { return kind_ != Kind::kNull; }

  // Calling a null callback throws std::bad_function_call.
  void operator()(Args... args) const { call_(std::forward<Args>(args)...); }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (a.kind_ != b.kind_ || a.target_ != b.target_) return false;
    switch (a.kind_) {
      case Kind::kNull:
        return true;
      case Kind::kNamed:
        return a.operationName_ == b.operationName_;
      case Kind::kMember:
        // Member pointers of different types never name the same operation; of the same type they
        // are compared as what they are, not as raw bytes.
        return *a.memberType_ == *b.memberType_ && a.sameMember_(a.memberBytes_, b.memberBytes_);
    }
    return false;
  }

 private:
  enum class Kind { kNull, kMember, kNamed };
  // Large enough for a member pointer of any class layout this compiler produces.
  static constexpr std::size_t kMemberBytes = 4 * sizeof(void*);
  using SameMember = bool (*)(const unsigned char*, const unsigned char*);

  template <class M>
  static bool SameMemberAs(const unsigned char* a, const unsigned char* b) {
    M ma;
    M mb;
    std::memcpy(&ma, a, sizeof(M));
    std::memcpy(&mb, b, sizeof(M));
    return ma == mb;
  }

  // Under multiple inheritance one object has several addresses; the most derived one is its
  // identity when the type allows asking for it.
  template <class T>
  static const void* IdentityOf(const T* target) {
    if constexpr (std::is_polymorphic_v<T>) {
      return target == nullptr ? nullptr : dynamic_cast<const void*>(target);
    } else {
      return target;
    }
  }

  template <class T, class M>
  static Callback OfMember(T* target, M operation) {
    static_assert(sizeof(M) <= kMemberBytes, "member pointer larger than the callback's storage");
    Callback callback;
    if (target == nullptr || operation == nullptr) return callback;
    callback.kind_ = Kind::kMember;
    callback.target_ = IdentityOf(target);
    std::memcpy(callback.memberBytes_, &operation, sizeof(M));
    callback.memberType_ = &typeid(M);
    callback.sameMember_ = &SameMemberAs<M>;
    callback.call_ = [target, operation](Args... args) { (target->*operation)(std::forward<Args>(args)...); };
    return callback;
  }

  Kind kind_ = Kind::kNull;
  const void* target_ = nullptr;
  std::string operationName_;
  alignas(std::max_align_t) unsigned char memberBytes_[kMemberBytes] = {};
  const std::type_info* memberType_ = nullptr;
  SameMember sameMember_ = nullptr;
  std::function<void(Args...)> call_;
};

// An ordered list of callbacks. Every change replaces the list as a whole, so a raise keeps walking
// the list as it stood when the raise began while its callbacks add or remove listeners.
template <class... Args>
class Delegate {
 public:
  using Listener = Callback<Args...>;

  // Appends; a callback added twice is called twice. A null callback is ignored.
  void Add(Listener callback) {
    if (!callback) return;
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    next->push_back(std::move(callback));
    list_ = std::move(next);
  }

  // Removes the last entry equal to the callback, and only that one.
  void Remove(const Listener& callback) {
    if (!callback || !list_) return;
    const List& current = *list_;
    for (std::size_t i = current.size(); i-- > 0;) {
      if (current[i] == callback) {
        if (current.size() == 1) {
          list_.reset();
          return;
        }
        auto next = std::make_shared<List>();
        next->reserve(current.size() - 1);
        next->insert(next->end(), current.begin(), current.begin() + static_cast<std::ptrdiff_t>(i));
        next->insert(next->end(), current.begin() + static_cast<std::ptrdiff_t>(i) + 1, current.end());
        list_ = std::move(next);
        return;
      }
    }
  }

  // Calls every listener in registration order. An exception from a listener leaves at once; the
  // listeners after it are not called in this raise, and the list is left as it is.
  void Raise(Args... args) const {
    const std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    for (const Listener& callback : *snapshot) callback(args...);
  }

  void Clear() { list_.reset(); }
  [[nodiscard]] bool Empty() const { return !list_; }
  [[nodiscard]] std::size_t Count() const { return list_ ? list_->size() : 0; }

 private:
  using List = std::vector<Listener>;
  // Never holds an empty list: no listeners is a null pointer.
  std::shared_ptr<const List> list_;
};

}  // namespace engine
