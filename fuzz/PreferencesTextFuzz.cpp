// Fuzz target for the preferences reader (run by CTest for 30 s on top of fuzz/corpus/preferences).
// Besides not crashing, hanging or exhausting the stack, whatever it accepts is an object that writes
// out and reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/storage/PreferencesText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    nlohmann::json values = nlohmann::json::object();
    if (!platform::ReadPreferencesText(text, values).empty())
        return 0;
    if (!values.is_object())
        __builtin_trap();
    const std::string written = values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    nlohmann::json again;
    if (!platform::ReadPreferencesText(written, again).empty())
        __builtin_trap();
    if (again.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) != written)
        __builtin_trap();
    return 0;
}
