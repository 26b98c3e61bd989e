#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/TaskController.h"
#include "persistence/ISavedEntityListener.h"
#include "persistence/SaveHealth.h"
#include "persistence/SaveStore.h"
#include "persistence/SaveText.h"
#include "persistence/SavedEntity.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace IdleFramework {

// Loads the save text once, hands every saved entity its record, and writes the text back after
// something was marked: a check every 2 seconds of game time starts a save, the state is collected on
// the main thread, turned into text on a background thread and stored on the main thread again.
//
// T is the save-data type; WriteSaveText(const T&) and ReadSaveText(std::string_view, T&) serialise it.
template <typename T>
class SaveManager : public platform::Component {
public:
    using SaveLocation = IdleFramework::SaveLocation;

    static constexpr float kSaveCheckSeconds = 2.0f;
    // After a failed store the next try waits this long, doubling up to kLongestRetrySeconds (game time):
    // a full disk or a folder in the way is not written at every frame. Quitting always tries once more.
    static constexpr float kFirstRetrySeconds = 1.0f;
    static constexpr float kLongestRetrySeconds = 30.0f;
    // Frames the background step of a save has before its end is taken in (waiting for it if need be):
    // a durable write waits for the disk, which would stall the next frame. A save asked for meanwhile
    // brings the end forward to the next frame. Under a check interval at 60 frames a second.
    static constexpr int kSaveFramesAllowed = 100;

    // Authored settings.
    SaveLocation saveLocation = SaveLocation::KeyValueStore;
    bool autoSave = true;  // stored only; the periodic save runs regardless

    T& SavedData() { return *savedData; }
    bool AutoSave() const { return autoSave; }
    void ToggleAutoSave(bool enabled) { autoSave = enabled; }

    // Loads the stored text and restores every entity. Saves wait for it: until it has run, nothing
    // can store the unloaded state over the stored one.
    void LoadData();
    // Marks that a save is needed.
    void SetDirty() { isDirty = true; }

    bool IsDirty() const { return isDirty; }
    bool IsSaving() const { return saving; }
    bool IsLoaded() const { return loaded; }
    // Texts stored since start, and entity records found in the text at load.
    std::uint64_t SavesWritten() const { return savesWritten; }
    std::size_t RecordsLoaded() const { return recordsLoaded; }
    // The records handed out at load start from nothing: a first launch, or a stored text that was
    // kept aside as unreadable. The game is then a new game everywhere, also where state lives outside
    // the save.
    bool StartedNewGame() const { return recordsLoaded == 0; }

    // Registers a listener component with the saved entity on its object or the nearest ancestor.
    template <typename Listener>
    static void AddListener(Listener* component);
    // Marks the listener's saved entity and its manager; saveNow starts a save at once, or as soon as
    // the one running ends.
    static void SetDirty(platform::Component* component, bool saveNow = false);
    // Re-collects the entities of the listener's manager and restores all of them again.
    static void Refresh(platform::Component* component);

    // Cuts the list to length elements from its tail, or appends new elements up to length.
    template <typename Element>
    static void FixLength(std::vector<Element>& list, int length);

    // Leaving the game writes what is marked at once, on the main thread, after a save under way ended:
    // up to a check interval of progress would be lost otherwise.
    void SaveBeforeQuit();

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override { SaveBeforeQuit(); }

protected:
    virtual std::string SaveKey() const { return "save_data"; }
    // At creation and at every refresh.
    virtual void OnInit() = 0;
    // Copies the live state of dirty entities into data.
    virtual void OnSaveData(T& data) = 0;
    // Hands each entity its record from data.
    virtual void OnLoadData(T& data) = 0;
    // Adds a record for each entity that has none.
    virtual void OnFixData(T& data) = 0;

private:
    static SavedEntity<T>* EntityOf(platform::Component& component);

    void SaveData();
    // Ends a save that was stored or failed; a save asked for meanwhile starts now.
    void EndSave();
    void Refresh();
    platform::Routine AutoSaveRoutine();
    std::shared_ptr<T> ReadStoredData(const std::string& text);
    void Restore(std::shared_ptr<T> data, const std::string& text);
    void KeepUnreadable(const std::string& text, const std::string& reason);
    void FinishSave(std::uint64_t number, const std::string& text, const std::string& error, bool& stored,
                    bool& announced);
    void LogFailureOnce(const std::string& message);
    // A store failed: the health says so and the next try waits.
    void NoteFailure(const std::string& reason);
    void NoteStored();

    std::shared_ptr<T> savedData = std::make_shared<T>();
    bool isDirty = false;
    bool saving = false;
    // A save was asked for while one was running; it runs as soon as that one ends.
    bool saveAsked = false;
    bool loaded = false;
    // Set when the stored text could be neither read nor kept aside: it is never overwritten then.
    bool storeLocked = false;
    bool failureLogged = false;
    std::uint64_t savesWritten = 0;
    // Counts the saves started; the end of a save that a later one overtook is dropped.
    std::uint64_t saveNumber = 0;
    std::size_t recordsLoaded = 0;
    float retryDelay = 0;
    double retryAt = 0;
    double tryStartedAt = 0;  // game time the last save started
    platform::Ref<TaskController> taskController;
};

template <typename T>
void SaveManager<T>::Awake() {
    taskController = GetComponent<TaskController>();
    if (!taskController)
        taskController = &GetSceneObject().template AddComponent<TaskController>();
    OnInit();
}

template <typename T>
void SaveManager<T>::Start() {
    StartRoutine(AutoSaveRoutine());
}

template <typename T>
platform::Routine SaveManager<T>::AutoSaveRoutine() {
    for (;;) {
        if (!saving && isDirty)
            SaveData();
        co_await platform::WaitForSeconds(kSaveCheckSeconds);
    }
}

template <typename T>
void SaveManager<T>::LoadData() {
    const std::string key = SaveKey();
    std::string text;
    try {
        text = SaveStore::Read(saveLocation, key);
    } catch (const SaveTooLargeError& error) {
        // Never read, so it is moved aside whole like any other save the game cannot take.
        platform::Log("[SaveManager::LoadData] " + key);
        KeepUnreadable(text, error.what());
        Restore(nullptr, text);
        return;
    } catch (const SaveStoreError& error) {
        storeLocked = true;
        SaveHealth::Current().Failed("the save cannot be read (" + std::string(error.what()) + ")");
        platform::Log("[SaveManager::LoadData] " + key + " cannot be read (" + error.what() +
                      "); starting from fresh data and leaving the stored text alone");
    }
    platform::Log("[SaveManager::LoadData] " + key);
    Restore(ReadStoredData(text), text);
}

template <typename T>
std::shared_ptr<T> SaveManager<T>::ReadStoredData(const std::string& text) {
    recordsLoaded = 0;
    if (text.empty())
        return nullptr;
    auto data = std::make_shared<T>();
    try {
        ReadSaveText(text, *data);
    } catch (const SaveTextError& error) {
        KeepUnreadable(text, error.what());
        return nullptr;
    }
    recordsLoaded = data->entities.size();
    return data;
}

template <typename T>
void SaveManager<T>::Restore(std::shared_ptr<T> data, const std::string& text) {
    // Entities created after this manager, outside one build of the scene, are found here too.
    OnInit();
    if (!data)
        data = std::make_shared<T>();
    OnFixData(*data);
    try {
        OnLoadData(*data);
    } catch (const SaveValueError& error) {
        // A value no listener can take: the text is kept aside and everyone restores from fresh records.
        KeepUnreadable(text, error.what());
        recordsLoaded = 0;
        data = std::make_shared<T>();
        OnFixData(*data);
        OnLoadData(*data);
    }
    savedData = std::move(data);
    loaded = true;
}

template <typename T>
void SaveManager<T>::KeepUnreadable(const std::string& text, const std::string& reason) {
    const std::string key = SaveKey();
    try {
        std::string kept = SaveStore::KeepAside(saveLocation, key, text);
        platform::Log("[SaveManager::LoadData] " + key + " is unreadable (" + reason + "); kept as " + kept +
                      ", starting from fresh data");
    } catch (const SaveStoreError& error) {
        storeLocked = true;
        SaveHealth::Current().Failed("the save is unreadable and cannot be kept aside (" +
                                     std::string(error.what()) + ")");
        platform::Log("[SaveManager::LoadData] " + key + " is unreadable (" + reason +
                      ") and could not be kept aside (" + error.what() +
                      "); starting from fresh data without saving, so the stored text stays");
    }
}

template <typename T>
void SaveManager<T>::SaveData() {
    if (!loaded || storeLocked)
        return;
    // The running save collected the state before this ask: what changed since would wait for the
    // next periodic check, or be lost to a kill in between.
    if (saving) {
        saveAsked = true;
        if (TaskController* tasks = taskController.Get())
            tasks->BringDueToNextPass();
        return;
    }
    // Waiting after a failure: the periodic check starts it once the wait is over.
    if (platform::Time::Get().Time() < retryAt) {
        isDirty = true;
        return;
    }
    isDirty = false;
    saving = true;
    tryStartedAt = platform::Time::Get().Time();
    OnFixData(*savedData);
    OnSaveData(*savedData);

    // The background step owns a share of the data; everything else it needs travels by value, and the
    // task controller joins its threads before it goes away.
    std::shared_ptr<const T> data = savedData;
    if (!taskController)
        taskController = &GetSceneObject().template AddComponent<TaskController>();
    TaskController* tasks = taskController.Get();
    platform::Ref<SaveManager> self(this);
    // A file is also written on the background thread: replacing it durably waits for the disk, which
    // would stall a frame. The preference store belongs to the main thread and is written there.
    // The end comes back kSaveFramesAllowed frames later, however quick or slow the disk was.
    const SaveLocation location = saveLocation;
    const std::string key = SaveKey();
    const std::uint64_t number = ++saveNumber;
    tasks->RunOnBackground(
        [data, tasks, self, location, key, number] {
            std::string text, error;
            bool stored = false;
            try {
                text = WriteSaveText(*data);
                if (location == SaveLocation::DataFile) {
                    SaveStore::Write(location, key, text);
                    stored = true;
                }
            } catch (const SaveStoreError&) {
                // Tried again on the main thread, where a failure is logged and the next try waits.
            } catch (const std::exception& failure) {
                error = failure.what();
            }
            tasks->RunOnMainThread([self, number, text = std::move(text), error = std::move(error), stored,
                                    announced = false]() mutable {
                if (SaveManager* manager = self.Get())
                    manager->FinishSave(number, text, error, stored, announced);
            });
        },
        kSaveFramesAllowed);
}

template <typename T>
void SaveManager<T>::FinishSave(std::uint64_t number, const std::string& text, const std::string& error,
                                bool& stored, bool& announced) {
    if (number != saveNumber)
        return;
    const std::string key = SaveKey();
    if (!error.empty()) {
        // Nothing was stored; the collected values stay in the records and go out with the next try.
        LogFailureOnce("[SaveManager::SaveData] " + key + " could not be written as text (" + error +
                       "); the stored text is kept");
        NoteFailure(error);
        isDirty = true;
        EndSave();
        return;
    }
    if (!announced)
        platform::Log("[SaveManager::SaveData] " + key);
    announced = true;
    try {
        if (!stored)
            SaveStore::Write(saveLocation, key, text);
        stored = true;
    } catch (const SaveStoreError& failure) {
        // The collected values stay in the records; the next try writes them with whatever changed since.
        LogFailureOnce("[SaveManager::SaveData] " + key + " could not be stored (" + failure.what() +
                       "); trying again later and at quit");
        NoteFailure(failure.what());
        isDirty = true;
        EndSave();
        return;
    }
    failureLogged = false;
    NoteStored();
    ++savesWritten;
    EndSave();
}

template <typename T>
void SaveManager<T>::EndSave() {
    saving = false;
    if (std::exchange(saveAsked, false))
        SaveData();
}

template <typename T>
void SaveManager<T>::SaveBeforeQuit() {
    if (!loaded || storeLocked)
        return;
    // The background step of a save under way reads the records this save writes into.
    if (TaskController* tasks = taskController.Get())
        tasks->WaitForBackgroundTasks();
    // A save under way whose text is not stored yet is overtaken by this one, which holds all it held.
    if (!isDirty && !saving && !saveAsked)
        return;
    ++saveNumber;
    isDirty = false;
    saveAsked = false;
    tryStartedAt = platform::Time::Get().Time();
    OnFixData(*savedData);
    OnSaveData(*savedData);
    const std::string key = SaveKey();
    platform::Log("[SaveManager::SaveData] " + key);
    try {
        SaveStore::Write(saveLocation, key, WriteSaveText(*savedData));
        ++savesWritten;
        NoteStored();
    } catch (const std::exception& failure) {
        isDirty = true;
        NoteFailure(failure.what());
        platform::Log("[SaveManager::SaveData] " + key + " could not be stored before quitting (" +
                      failure.what() + "); the stored text is the last one saved");
    }
    saving = false;
}

template <typename T>
void SaveManager<T>::NoteFailure(const std::string& reason) {
    SaveHealth::Current().Failed(reason);
    retryDelay = retryDelay == 0 ? kFirstRetrySeconds : std::min(retryDelay * 2, kLongestRetrySeconds);
    // Counted from the failed try's start, as its end is taken in a fixed number of frames later; half a
    // check early, so a try due at a periodic check is not put off by a rounding of game time.
    retryAt = tryStartedAt + retryDelay - kSaveCheckSeconds / 2;
}

template <typename T>
void SaveManager<T>::NoteStored() {
    SaveHealth::Current().Stored();
    retryDelay = 0;
    retryAt = 0;
}

template <typename T>
void SaveManager<T>::LogFailureOnce(const std::string& message) {
    if (failureLogged)
        return;
    failureLogged = true;
    platform::Log(message);
}

template <typename T>
void SaveManager<T>::Refresh() {
    // Works on a copy that shares the records: a serialisation still running keeps reading the old one,
    // but restoring touches the shared records, so it waits for that serialisation to end.
    if (TaskController* tasks = taskController.Get())
        tasks->WaitForBackgroundTasks();
    auto data = std::make_shared<T>(*savedData);
    OnInit();
    OnFixData(*data);
    OnLoadData(*data);
    savedData = std::move(data);
}

template <typename T>
SavedEntity<T>* SaveManager<T>::EntityOf(platform::Component& component) {
    return component.GetSceneObject().template GetComponentInParent<SavedEntity<T>>(true);
}

template <typename T>
template <typename Listener>
void SaveManager<T>::AddListener(Listener* component) {
    static_assert(
        std::is_base_of_v<platform::Component, Listener> && std::is_base_of_v<ISavedEntityListener, Listener>,
        "saved-entity listeners are components implementing ISavedEntityListener");
    if (!component)
        return;
    if (SavedEntity<T>* entity = EntityOf(*component))
        entity->AddListener(*component);
}

template <typename T>
void SaveManager<T>::SetDirty(platform::Component* component, bool saveNow) {
    if (!component || !dynamic_cast<ISavedEntityListener*>(component))
        return;
    SavedEntity<T>* entity = EntityOf(*component);
    if (!entity)
        return;
    entity->SetDirty(true);
    SaveManager* manager = entity->SaveManager();
    if (!manager)
        return;
    manager->SetDirty();
    if (saveNow)
        manager->SaveData();
}

template <typename T>
void SaveManager<T>::Refresh(platform::Component* component) {
    if (!component || !dynamic_cast<ISavedEntityListener*>(component))
        return;
    SavedEntity<T>* entity = EntityOf(*component);
    if (!entity)
        return;
    if (SaveManager* manager = entity->SaveManager())
        manager->Refresh();
}

template <typename T>
template <typename Element>
void SaveManager<T>::FixLength(std::vector<Element>& list, int length) {
    if (length < 0)
        length = 0;
    list.resize(static_cast<std::size_t>(length));
}

}  // namespace IdleFramework
