#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace IdleFramework {

// A map from text to V that keeps its entries in the order they were first added (the order the save
// text writes them in). Small maps, the usual record, are searched linearly; larger ones build a hash
// index so that a save text with many members still loads in linear time.
template <typename V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { BuildIndexIfLarge(); }
    OrderedMap& operator=(const OrderedMap& other) {
        entries_ = other.entries_;
        index_.reset();
        BuildIndexIfLarge();
        return *this;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    V* Find(std::string_view key) {
        std::size_t at = IndexOf(key);
        return at == kAbsent ? nullptr : &entries_[at].second;
    }
    const V* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return IndexOf(key) != kAbsent; }

    // Replaces the value of a present key in place, otherwise appends the entry.
    V& Set(std::string_view key, V value) {
        if (V* present = Find(key))
            return *present = std::move(value);
        return Append(key, std::move(value));
    }
    // Adds the entry unless the key is present; the value held under the key either way.
    V& Add(std::string_view key, V value) {
        if (V* present = Find(key))
            return *present;
        return Append(key, std::move(value));
    }

    void Clear() {
        entries_.clear();
        index_.reset();
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    static constexpr std::size_t kLinearLimit = 16;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Index = std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>>;

    std::size_t IndexOf(std::string_view key) const {
        if (index_) {
            auto found = index_->find(key);
            return found == index_->end() ? kAbsent : found->second;
        }
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].first == key)
                return i;
        }
        return kAbsent;
    }

    V& Append(std::string_view key, V value) {
        entries_.emplace_back(std::string(key), std::move(value));
        if (index_) {
            index_->emplace(entries_.back().first, entries_.size() - 1);
        } else {
            BuildIndexIfLarge();
        }
        return entries_.back().second;
    }

    void BuildIndexIfLarge() {
        if (entries_.size() <= kLinearLimit)
            return;
        index_ = std::make_unique<Index>();
        index_->reserve(entries_.size() * 2);
        for (std::size_t i = 0; i < entries_.size(); ++i)
            index_->emplace(entries_[i].first, i);
    }

    std::vector<Entry> entries_;
    std::unique_ptr<Index> index_;
};

}  // namespace IdleFramework
