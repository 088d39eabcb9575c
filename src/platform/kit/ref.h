// Ref<T>: how the kit's functions take the objects they act on.
//
//   std::shared_ptr<TMesh> mesh = CreateMesh();
//   PositionEntity(mesh, 0, 1, 0);      // a shared_ptr of any derived type converts
//   TFormPoint(0, 0, 0, mesh, nullptr);  // nullptr stands for "no entity" (the world)
//
// A Ref does not own or keep its object; it lives for the call. Every kit function does
// nothing (and gives 0 or nullptr) when handed a null Ref where it needs an object.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

template <class T>
class Ref {
  public:
    Ref(std::nullptr_t = nullptr) {}
    Ref(T* object) : object_(object) {}
    template <class U>
    requires std::derived_from<U, T> Ref(const std::shared_ptr<U>& object)
        : object_(object.get()) {}

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    T* object_ = nullptr;
};
