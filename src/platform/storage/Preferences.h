#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/engine/EngineService.h"
#include "platform/storage/Storage.h"

namespace platform {

// The preference store: strings, ints and floats by key, kept in one JSON file of the data folder.
// Changes stay in memory and are written at the end of the frame, so any number of changes in one
// frame cost one atomic write; the store also writes on destruction. A file that cannot be read is
// kept aside under a new name and the store starts empty.
//
// Added to the engine as a service (EndFrame flushes) or driven by hand through Flush(). The storage
// must outlive the store. One store is current at a time, like the engine.
class Preferences : public EngineService {
public:
    explicit Preferences(Storage& storage, std::string fileName = std::string(kFileName));
    ~Preferences() override;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    static Preferences& Current();
    static bool HasCurrent();

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    // A missing key, or one that holds another type, gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file if anything changed since the last write. A failed write keeps the changes
    // and is tried again at the next flush; the first failure in a row is logged.
    WriteResult Flush();
    void EndFrame(float deltaTime) override;

    bool HasUnsavedChanges() const { return dirty_; }
    // Successful writes of the file so far.
    uint64_t WriteCount() const { return writes_; }
    const std::string& FileName() const { return fileName_; }

    static constexpr std::string_view kFileName = "preferences.json";

private:
    void Load();
    void KeepAside(const std::string& reason);
    void Set(std::string_view key, nlohmann::json value);

    Storage& storage_;
    std::string fileName_;
    // Sorted by key: an insertion-ordered object finds a key by a linear search, which made reading a
    // file of many keys quadratic.
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
    bool failing_ = false;
    uint64_t writes_ = 0;
    Preferences* previous_ = nullptr;
};

}  // namespace platform
