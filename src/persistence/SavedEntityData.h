#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "persistence/OrderedMap.h"
#include "persistence/SaveValue.h"

namespace IdleFramework {

// The record of one saved entity: its listeners' values by key. Several listeners share one record,
// so their keys must differ.
class SavedEntityData {
public:
    OrderedMap<SaveValue> data;
    // The record's JSON text as the save text held it (without spaces outside texts). Written back in
    // place of data while no entity of the scene holds the record, so a record of another version keeps
    // every member and escape as it was; cleared when an entity takes the record.
    std::string textAsRead;

    // Replaces the value of a present key, otherwise adds the key.
    template <typename V>
    void SetValue(std::string_view key, V value) {
        data.Set(key, SaveValue(std::move(value)));
    }

    // The value under key as V, or defaultValue when the key is absent. A stored value of another type
    // is converted (a double rounds to the nearest int, halves to even; an integer becomes a float …);
    // throws SaveValueError when no conversion exists or the value does not fit.
    template <typename V>
    V GetValue(std::string_view key, V defaultValue = V{}) const {
        const SaveValue* stored = data.Find(key);
        if (!stored)
            return defaultValue;
        try {
            return stored->As<V>();
        } catch (const SaveValueError& error) {
            throw SaveValueError("key \"" + std::string(key) + "\": " + error.what());
        }
    }

    // Throws SaveValueError, naming the key, unless every value held under a key of expected converts to
    // the type expected holds there: what the listeners would read back, checked before any reads.
    void CheckReadableAs(const SavedEntityData& expected) const {
        for (const auto& [key, example] : expected.data) {
            const SaveValue* stored = data.Find(key);
            try {
                if (stored)
                    stored->CheckConvertsLike(example);
            } catch (const SaveValueError& error) {
                throw SaveValueError("key \"" + key + "\": " + error.what());
            }
        }
    }

    friend bool operator==(const SavedEntityData&, const SavedEntityData&) = default;
};

}  // namespace IdleFramework
