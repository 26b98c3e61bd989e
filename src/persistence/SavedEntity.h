#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "persistence/ISavedEntityListener.h"
#include "persistence/SavedEntityData.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace IdleFramework {

template <typename T>
class SaveManager;

// Owns one record of the save data, found by its authored id. Listeners below it in the hierarchy
// share that record: they write into it when a save collects state and read from it at load.
template <typename T>
class SavedEntity : public platform::Component {
public:
    using GetSaveStateEvent = platform::Event<SavedEntity&>;
    using SetSaveStateEvent = platform::Event<SavedEntity&>;

    // Authored settings.
    std::string id;
    bool ignore = false;
    GetSaveStateEvent onSaveState;
    SetSaveStateEvent onLoadSaveState;

    const std::string& Id() const { return id; }
    // Kept out of saving and loading: switched off, or without an id (as inside a template).
    bool Ignore() const { return ignore || id.empty(); }
    bool IsDirty() const { return isDirty; }
    void SetDirty(bool dirty = true) { isDirty = dirty; }
    // The record handed out at load; empty before that, or when the entity was created after it.
    const std::shared_ptr<SavedEntityData>& SavedData() const { return savedData; }

    // The save manager this entity belongs to.
    virtual IdleFramework::SaveManager<T>* SaveManager() { return nullptr; }

    // Lets every listener write into the record. The argument is not used: listeners write into the
    // record received at load, which is the object the save data holds under this id.
    void GetSaveState(SavedEntityData&) { onSaveState.Invoke(*this); }
    // Takes the record and lets every listener restore from it.
    void SetSaveState(std::shared_ptr<SavedEntityData> record) {
        savedData = std::move(record);
        onLoadSaveState.Invoke(*this);
    }

    // What the listeners would write now, into a record of its own: the keys they read back at load and
    // the type each one is read as. The record the entity holds is left alone.
    SavedEntityData CurrentState() {
        std::shared_ptr<SavedEntityData> held = std::exchange(savedData, std::make_shared<SavedEntityData>());
        onSaveState.Invoke(*this);
        std::shared_ptr<SavedEntityData> written = std::exchange(savedData, std::move(held));
        return std::move(*written);
    }

    // The accepted ranges of every saved number the listeners read.
    SavedRanges Ranges() const {
        SavedRanges ranges;
        for (const auto& add : rangeSources)
            add(ranges);
        return ranges;
    }

    // Listeners run in the order they registered. A component listener that has been destroyed is
    // skipped, so run-time objects may register and go away freely.
    void AddListener(ISavedEntityListener& listener) {
        auto* component = dynamic_cast<platform::Component*>(&listener);
        platform::Ref<platform::Component> alive(component);
        auto present = [component, alive] { return !component || alive; };
        onSaveState.AddListener([this, &listener, present](SavedEntity&) {
            if (savedData && present())
                listener.SaveState(*savedData);
        });
        onLoadSaveState.AddListener([this, &listener, present](SavedEntity&) {
            if (savedData && present())
                listener.LoadSavedState(*savedData);
        });
        rangeSources.push_back([&listener, present](SavedRanges& ranges) {
            if (present())
                listener.AddSavedRanges(ranges);
        });
    }

protected:
    std::shared_ptr<SavedEntityData> savedData;
    bool isDirty = false;

private:
    std::vector<std::function<void(SavedRanges&)>> rangeSources;
};

}  // namespace IdleFramework
