#pragma once

#include <algorithm>
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "shop/StackChangedEventArgs.h"

template <typename T>
class BaseStackController;

template <typename T>
using StackChangedEvent = platform::Event<BaseStackController<T>*, const StackChangedEventArgs<T>&>;

// An ordered stack of items on a scene object, bottom (first pushed) first, with a capacity and an
// event after every accepted change. Subclasses decide where the items sit in the world. T is a
// pointer to the item's component.
template <typename T>
class BaseStackController : public platform::Component {
public:
    StackChangedEvent<T> OnStackChanged;

    // The capacity; -1 means unbounded.
    virtual int Size() const { return -1; }

    virtual bool Push(T item) {
        if (HasMaxItems())
            return false;
        items.push_back(item);
        OnAddItem(item);
        UpdateStack();
        if (OnStackChanged.ListenerCount() > 0) {
            const std::vector<T> added{item};
            OnStackChanged.Invoke(this, StackChangedEventArgs<T>(&added, nullptr));
        }
        return true;
    }

    virtual T Pop() {
        if (IsEmpty())
            return T{};
        T item = items.back();
        Remove(item);
        return item;
    }

    // The hooks and the event run even for an item that was not on the stack.
    virtual void Remove(T item) {
        if (auto found = std::find(items.begin(), items.end(), item); found != items.end())
            items.erase(found);
        OnRemoveItem(item);
        UpdateStack();
        if (OnStackChanged.ListenerCount() > 0) {
            const std::vector<T> removed{item};
            OnStackChanged.Invoke(this, StackChangedEventArgs<T>(nullptr, &removed));
        }
    }

    int Count() const { return static_cast<int>(items.size()); }
    // Bottom is 0; index must be below Count().
    T GetItemAt(int index) const { return items[index]; }
    bool IsEmpty() const { return items.empty(); }
    // Equality, not "at least": a stack whose capacity was lowered below its count takes items again
    // (the capacity only ever changes through SetSize, which removes nothing).
    bool HasMaxItems() const { return Size() >= 0 && Count() == Size(); }
    bool CanFit(int numItems) const {
        const int size = Size();
        if (size == 0)
            return false;
        return size == -1 || size >= Count() + numItems;
    }

    platform::ListenerId AddStackChangedListener(typename StackChangedEvent<T>::Listener listener) {
        return OnStackChanged.AddListener(std::move(listener));
    }
    bool RemoveStackChangedListener(platform::ListenerId id) { return OnStackChanged.RemoveListener(id); }

protected:
    virtual void OnAddItem(T) {}
    virtual void OnRemoveItem(T) {}
    virtual void UpdateStack() {}

    std::vector<T> items;
};
