#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/scene/HandlePool.h"

namespace platform {

// Identifies an engine object; an id kept past its object's destruction is recognised as stale instead
// of pointing at a newcomer.
using ObjectId = PoolHandle;

// Base of scene objects and components: owns a registry slot for its whole life.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }

    // Main thread only, like every registry access.
    static bool IsAlive(ObjectId id);

private:
    ObjectId id_;
};

// A weak reference to an engine object. It tests as absent once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Qualified, because a component may name a method of its own Id().
    Ref(T* object) : object_(object), id_(object ? object->Object::Id() : ObjectId{}) {}
    Ref(T& object) : Ref(&object) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return object_ && Object::IsAlive(id_) ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* object_ = nullptr;
    ObjectId id_;
};

}  // namespace platform
