/*
 * Holds the preferences as one JSON object in memory, loaded through the storage at construction
 * and written back whole when something changed. The typed setters meet in Set, which raises the
 * dirty flag only for a real change, and the getters convert no types but fall back to the
 * caller's default. Flush, reached from EndFrame and the destructor, lowers the flag only after a
 * successful write, so a failed one is repeated by the next call.
 */
#include "platform/storage/Preferences.h"

#include <cassert>
#include <limits>

#include "platform/log/Log.h"
#include "platform/storage/PreferencesText.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// The store opened last; each store remembers the one before it in previous_, so closing the
// current one brings that one back.
Preferences* openPreferences = nullptr;

// Integers read back from a file come as unsigned when not negative; they are the same value as
// the int that was set, while an int and a float of the same amount are not.
bool SameValue(const Json& a, const Json& b) {
    // True for signed and unsigned alike, so 5 as set and 5 as read from the file pass, while 5
    // and 5.0 differ here. The library's own comparison would call those two equal.
    if (a.is_number_integer() != b.is_number_integer())
        return false;
    if (!a.is_number_integer() && a.type() != b.type())
        return false;
    return a == b;
}

}  // namespace

Preferences::Preferences(Storage& storage, std::string fileName)
    : storage_(storage), fileName_(std::move(fileName)) {
    previous_ = openPreferences;
    openPreferences = this;
    Load();
}

// Saves what was changed after the last EndFrame. The result is dropped, as no later flush can
// follow.
Preferences::~Preferences() {
    Flush();
    if (openPreferences == this)
        openPreferences = previous_;
}

Preferences& Preferences::Current() {
    assert(openPreferences && "no preference store is open");
    return *openPreferences;
}

bool Preferences::HasCurrent() {
    return openPreferences != nullptr;
}

void Preferences::Load() {
    const ReadResult read = storage_.Read(fileName_, kPreferencesMaxBytes);
    // No file yet is the normal first run: the store stays empty and unchanged, so no file appears
    // until something is set.
    if (read.missing)
        return;
    if (!read.text) {
        KeepAside(read.error);
        return;
    }
    // On failure values_ is left as it was, still the empty object, so the store can be used at
    // once.
    if (const std::string unreadable = ReadPreferencesText(*read.text, values_); !unreadable.empty())
        KeepAside(unreadable);
}

void Preferences::KeepAside(const std::string& reason) {
    std::string aside = fileName_ + ".bad";
    // Takes the first free name, so earlier copies survive: with preferences.json.bad and
    // preferences.json.bad-2 there, the next is preferences.json.bad-3.
    for (int n = 2; storage_.Exists(aside); ++n)
        aside = fileName_ + ".bad-" + std::to_string(n);
    const WriteResult kept = storage_.Rename(fileName_, aside);
    if (kept) {
        Log("Preferences: " + fileName_ + " could not be read (" + reason + "); kept it as " + aside +
            " and started with empty preferences");
    } else {
        Log("Preferences: " + fileName_ + " could not be read (" + reason + ") nor kept aside (" +
            kept.error + "); started with empty preferences");
    }
}

void Preferences::Set(std::string_view key, Json value) {
    auto it = values_.find(std::string(key));
    if (it != values_.end()) {
        // Setting the same value every frame leaves dirty_ alone and so costs no write.
        if (SameValue(*it, value))
            return;
        *it = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, Json(std::string(value)));
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, Json(value));
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, Json(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !it->is_string())
        return std::string(defaultValue);
    return it->get<std::string>();
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !it->is_number_integer())
        return defaultValue;
    // Tested first, since a large unsigned number read as signed could wrap. For example,
    // 3000000000 is above 2147483647 and gives the default instead of a negative int.
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        return value <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                               : defaultValue;
    }
    // Signed values are the negative ones from a file and those set by SetInt in this run. Only
    // the former can fall outside the range of int.
    const auto value = it->get<int64_t>();
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value) : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !it->is_number_float())
        return defaultValue;
    // A float is held as a double, which represents it exactly, so casting back gives the very
    // value that was set.
    return static_cast<float>(it->get<double>());
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.contains(std::string(key));
}

void Preferences::DeleteKey(std::string_view key) {
    if (values_.erase(std::string(key)) > 0)
        dirty_ = true;
}

void Preferences::DeleteAll() {
    if (values_.empty())
        return;
    values_ = Json::object();
    dirty_ = true;
}

WriteResult Preferences::Flush() {
    // Nothing to write counts as success, which keeps the call at the end of each frame cheap.
    if (!dirty_)
        return {};
    // Invalid UTF-8 in a string becomes U+FFFD rather than failing the whole write.
    const std::string text = values_.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    WriteResult written = storage_.WriteAtomic(fileName_, text);
    if (!written) {
        // Failing for 600 frames in a row logs one line here and one more when a write succeeds
        // again.
        if (!failing_)
            Log("Preferences: " + written.error + "; keeping the changes and trying again");
        failing_ = true;
        return written;
    }
    if (failing_)
        Log("Preferences: " + fileName_ + " written again");
    failing_ = false;
    dirty_ = false;
    ++writes_;
    return written;
}

// The result can be ignored: a failed write leaves dirty_ set, so the next frame tries again.
void Preferences::EndFrame(float /*deltaTime*/) {
    Flush();
}

}  // namespace platform
