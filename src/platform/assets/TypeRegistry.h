#pragma once

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/FieldList.h"

namespace platform {

// Maps the type names used in files to registered types (each entry has a `name` and a `type`). Types
// register at start-up, on the main thread, before the first file loads; loading threads only read.
template <typename Entry>
class TypeRegistry {
public:
    const Entry* Find(std::string_view name) const {
        std::shared_lock lock(mutex_);
        for (const Entry& entry : entries_) {
            if (entry.name == name)
                return &entry;
        }
        return nullptr;
    }

    const Entry* Find(std::type_index type) const {
        std::shared_lock lock(mutex_);
        for (const Entry& entry : entries_) {
            if (entry.type == type)
                return &entry;
        }
        return nullptr;
    }

    std::vector<std::string> Names() const {
        std::shared_lock lock(mutex_);
        std::vector<std::string> names;
        for (const Entry& entry : entries_)
            names.push_back(entry.name);
        return names;
    }

protected:
    explicit TypeRegistry(std::string kind) : kind_(std::move(kind)) {}

    // Registering the same type again under the same name changes nothing.
    const Entry& Add(Entry entry) {
        std::unique_lock lock(mutex_);
        for (const Entry& known : entries_) {
            if (known.name != entry.name && known.type != entry.type)
                continue;
            if (known.name == entry.name && known.type == entry.type)
                return known;
            // Two types under one name would make files ambiguous: a programming error, caught at start-up.
            throw std::logic_error(kind_ + " type \"" + entry.name + "\" clashes with the registered \"" +
                                   known.name + "\"");
        }
        entries_.push_back(std::move(entry));
        return entries_.back();
    }

private:
    std::string kind_;
    mutable std::shared_mutex mutex_;
    std::deque<Entry> entries_;  // a deque keeps entries in place as it grows
};

}  // namespace platform
