#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Object.h"

namespace platform {

// A weak reference to a component seen through one of its interfaces. The interface pointer is taken
// once, when the reference is assigned, so no use casts again; like Ref, it tests absent once the
// component is gone. A lower folder keeps an upper component this way without knowing its class.
template <typename I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    // A component whose class implements I: no cast at all.
    template <typename C>
    requires(std::is_base_of_v<Component, C>&& std::is_convertible_v<C*, I*>) InterfaceRef(C* component)
        : component_(component), interface_(component) {}
    template <typename C>
    requires(std::is_base_of_v<Component, C>&& std::is_convertible_v<C*, I*>) InterfaceRef(C& component)
        : InterfaceRef(&component) {}
    // The same component seen through a base interface.
    template <typename J>
    requires std::is_convertible_v<J*, I*> InterfaceRef(const InterfaceRef<J>& other)
        : component_(other.component_), interface_(other.interface_) {}

    // A component known only as a component: absent unless it implements I.
    static InterfaceRef Of(Component* component) {
        InterfaceRef ref;
        if (I* found = component ? ComponentCast<I>(component) : nullptr) {
            ref.component_ = component;
            ref.interface_ = found;
        }
        return ref;
    }

    I* Get() const { return component_ ? interface_ : nullptr; }
    Component* GetComponent() const { return component_.Get(); }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const InterfaceRef& a, const I* b) { return a.Get() == b; }

private:
    template <typename J>
    friend class InterfaceRef;

    Ref<Component> component_;
    I* interface_ = nullptr;
};

}  // namespace platform
