#pragma once

#include <string>

#include "idle/IdleEvents.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/FieldList.h"

namespace IdleFramework {

// Base of the economy's data assets: identity and presentation, plus an invalidation that only
// fires when a mirrored value really changed.
template <typename T>
class BaseData : public platform::DataAsset {
public:
    std::string id;
    std::string title;
    std::string icon;  // the name of a generated icon; the renderer draws one per name
    // Made with the asset and never stored with it: assets cannot name scene objects to call.
    InvalidateEvent onInvalidate;

    static void Fields(platform::FieldList<BaseData>& f) {
        f.Add("id", &BaseData::id);
        f.Add("title", &BaseData::title);
        f.Add("icon", &BaseData::icon);
    }

    const std::string& Id() const { return id; }
    const std::string& Title() const { return title; }
    const std::string& Icon() const { return icon; }

    virtual void Validate(T& /*controller*/) {}

protected:
    template <typename V>
    bool TrySetProperty(V& current, const V& value) {
        if (current == value)
            return false;
        current = value;
        isDirty = true;
        return true;
    }

    void Validate() {
        if (!isDirty)
            return;
        isDirty = false;
        onInvalidate.Invoke();
    }

    bool isDirty = false;
};

}  // namespace IdleFramework
