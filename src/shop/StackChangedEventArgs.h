#pragma once

#include <vector>

// What one change of a stack added and removed.
template <typename T>
class StackChangedEventArgs {
public:
    // Copies the given lists, so the event's lists never alias the stack's own.
    explicit StackChangedEventArgs(const std::vector<T>* addedItems = nullptr,
                                   const std::vector<T>* removedItems = nullptr)
        : added(addedItems ? *addedItems : std::vector<T>{}),
          removed(removedItems ? *removedItems : std::vector<T>{}) {}

    std::vector<T> added;
    std::vector<T> removed;
};
