#pragma once

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class LiveComponents;

// Marks a component type whose live instances its scene lists, so the renderer and the UI walk their
// own kind instead of casting every component of the scene each frame. Listed when added to an object,
// unlisted when destroyed.
template <typename T>
class Listed {
public:
    using ListedAs = T;

protected:
    Listed() = default;
    ~Listed();
    Listed(const Listed&) = delete;
    Listed& operator=(const Listed&) = delete;

private:
    friend class LiveComponents;
    LiveComponents* lists_ = nullptr;  // null until added to an object
};

// The live components of each listed type in one scene, in the order they were added.
class LiveComponents {
public:
    LiveComponents() = default;
    LiveComponents(const LiveComponents&) = delete;
    LiveComponents& operator=(const LiveComponents&) = delete;

    template <typename T>
    class Range {
    public:
        class Iterator {
        public:
            explicit Iterator(std::vector<void*>::const_iterator at) : at_(at) {}
            // The cast happens on access, once T is fully built.
            T* operator*() const { return static_cast<T*>(static_cast<Listed<T>*>(*at_)); }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }

        private:
            std::vector<void*>::const_iterator at_;
        };
        explicit Range(const std::vector<void*>& list) : list_(list) {}
        Iterator begin() const { return Iterator(list_.begin()); }
        Iterator end() const { return Iterator(list_.end()); }
        size_t size() const { return list_.size(); }

    private:
        const std::vector<void*>& list_;
    };

    template <typename T>
    Range<T> Of() const {
        const auto found = lists_.find(typeid(T));
        return Range<T>(found == lists_.end() ? kEmpty : found->second);
    }

    template <typename T>
    void Add(Listed<T>& item) {
        item.lists_ = this;
        lists_[typeid(T)].push_back(&item);
    }

    template <typename T>
    void Remove(Listed<T>& item) {
        const auto found = lists_.find(typeid(T));
        if (found != lists_.end())
            std::erase(found->second, static_cast<void*>(&item));
        item.lists_ = nullptr;
    }

private:
    std::unordered_map<std::type_index, std::vector<void*>> lists_;
    static inline const std::vector<void*> kEmpty;
};

template <typename T>
Listed<T>::~Listed() {
    if (lists_)
        lists_->Remove(*this);
}

}  // namespace platform
