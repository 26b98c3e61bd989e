/*
 * Reads, replaces and sets aside the save text of a key, held either in a file named by FileName
 * or in a string entry of the preference store. Each operation branches on the location, and file
 * errors are rethrown as SaveStoreError or its subclass SaveTooLargeError, so callers deal with
 * one family of errors. Nothing is cached between calls: the only state is in the files and the
 * store.
 */
#include "persistence/SaveStore.h"

#include <chrono>
#include <ctime>

#include "persistence/FileUtils.h"
#include "platform/storage/Preferences.h"

namespace IdleFramework {

namespace {

platform::Preferences& PreferenceStore() {
    if (!platform::Preferences::HasCurrent())
        throw SaveStoreError("no preference store is set up");
    return platform::Preferences::Current();
}

// Compact ISO 8601 in UTC, without the colons some file systems refuse: 20261101T093015Z.
std::string UtcTimestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

std::string SaveStore::Read(SaveLocation location, const std::string& key) {
    try {
        if (location == SaveLocation::DataFile)
            return FileUtils::LoadFile(FileName(key), kMaxFileBytes);
        return PreferenceStore().GetString(key);
    } catch (const FileTooLargeError& error) {
        // SaveTooLargeError derives from SaveStoreError, so a caller that catches only the base
        // class still gets this case.
        throw SaveTooLargeError(error.what());
    } catch (const FileError& error) {
        throw SaveStoreError(error.what());
    }
}

void SaveStore::Write(SaveLocation location, const std::string& key, const std::string& text) {
    try {
        if (location == SaveLocation::DataFile) {
            FileUtils::SaveToFile(FileName(key), text);
            return;
        }
        platform::Preferences& store = PreferenceStore();
        store.SetString(key, text);
        // Flushed here rather than at the end of the frame, so a failed write fails this step.
        if (platform::WriteResult written = store.Flush(); !written)
            throw SaveStoreError(written.error);
    } catch (const FileError& error) {
        throw SaveStoreError(error.what());
    }
}

std::string SaveStore::KeepAside(SaveLocation location, const std::string& key, const std::string& text) {
    const std::string aside = key + ".unreadable-" + UtcTimestamp() + ".json";
    try {
        if (location == SaveLocation::DataFile)
            return FileUtils::MoveToFreeName(FileName(key), aside);
        // The copy is written before the entry is deleted: if writing throws, the store still
        // holds the text.
        std::string kept = FileUtils::SaveToFile(aside, text, true);
        platform::Preferences& store = PreferenceStore();
        store.DeleteKey(key);
        // The SaveStoreError thrown here is not a FileError, so it passes the handler below
        // unchanged.
        if (platform::WriteResult written = store.Flush(); !written)
            throw SaveStoreError(written.error);
        return kept;
    } catch (const FileError& error) {
        throw SaveStoreError(error.what());
    }
}

}  // namespace IdleFramework
