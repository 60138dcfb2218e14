#pragma once
// Weak handles to engine objects. Game code keeps scene objects and components through a Ref,
// which reads as none once the object is destroyed, so no pointer dangles across frames.

#include <memory>

namespace engine {

class Object;

// Shared between an object and every Ref to it; the object clears it when it dies.
struct RefToken {
  Object* object = nullptr;
};

// Base of everything a Ref can point at: scene objects and components.
class Object {
 public:
  Object() : token_(std::make_shared<RefToken>(RefToken{this})) {}
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { token_->object = nullptr; }

  const std::shared_ptr<RefToken>& token() const { return token_; }

 private:
  std::shared_ptr<RefToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : token_(object ? object->token() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return token_ && token_->object ? static_cast<T*>(token_->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void Reset() { token_.reset(); }

 private:
  std::shared_ptr<RefToken> token_;
};

}  // namespace engine
