#pragma once

#include <algorithm>
#include <vector>

namespace platform {

// Keeps every live instance of a component type in one list, so the renderer walks its own kind
// instead of casting every component of the scene each frame.
template <typename T>
class Registered {
public:
    // The instances in creation order, as T (the cast happens on access, once T is fully built).
    class Range {
    public:
        class Iterator {
        public:
            explicit Iterator(typename std::vector<Registered*>::const_iterator at) : at_(at) {}
            T* operator*() const { return static_cast<T*>(*at_); }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }

        private:
            typename std::vector<Registered*>::const_iterator at_;
        };
        explicit Range(const std::vector<Registered*>& list) : list_(list) {}
        Iterator begin() const { return Iterator(list_.begin()); }
        Iterator end() const { return Iterator(list_.end()); }
        size_t size() const { return list_.size(); }

    private:
        const std::vector<Registered*>& list_;
    };

    static Range All() { return Range(List()); }

protected:
    Registered() { List().push_back(this); }
    ~Registered() { std::erase(List(), this); }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    static std::vector<Registered*>& List() {
        static std::vector<Registered*> list;
        return list;
    }
};

}  // namespace platform
