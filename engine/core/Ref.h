#pragma once
// A reference to a scene object or component that reads as none once its target is gone.
#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // `target` may be null.
  Ref(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->Life();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.LifeOf()) {}

  // The target, or null once it is gone.
  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  // Dereferencing requires a live target: test the reference (or use Get) where it may be gone.
  T* operator->() const { return Live(); }
  T& operator*() const { return *Live(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Identity of the target (0 for none), stable after it is gone.
  ObjectId Id() const { return life_ ? life_->id : 0; }

  // Casts to a derived type; none when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  friend bool operator==(const Ref& a, const Ref& b) {
    T* pa = a.Get();
    T* pb = b.Get();
    if (!pa || !pb) return pa == pb;
    return a.Id() == b.Id();
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  T* Raw() const { return ptr_; }
  const std::shared_ptr<detail::Life>& LifeOf() const { return life_; }

 private:
  T* Live() const {
    T* target = Get();
    ENGINE_ASSERT(target, "dereferenced a reference whose target is none or gone");
    return target;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<engine::ObjectId>{}(r.Id()); }
};
