#include "persistence/SaveCheck.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "persistence/SaveText.h"

namespace IdleFramework {

namespace {

bool ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& reason) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        reason = "is a folder, not a file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        reason = "read error";
        return false;
    }
    text = std::move(content).str();
    return true;
}

}  // namespace

int SaveCheck(const std::filesystem::path& file, std::ostream& out) {
    std::string text, reason;
    if (!ReadWholeFile(file, text, reason)) {
        out << file.string() << ": cannot be read: " << reason << '\n';
        return 1;
    }
    if (text.empty()) {
        out << file.string() << ": empty, the game starts from fresh data\n";
        return 0;
    }
    SaveData data;
    try {
        ReadSaveText(text, data);
    } catch (const SaveTextError& error) {
        out << file.string() << ": unreadable: " << error.what() << '\n';
        return 1;
    }
    std::size_t keys = 0;
    for (const auto& [id, record] : data.entities)
        keys += record->data.size();
    out << file.string() << ": " << data.entities.size() << " entity records, " << keys << " keys\n";
    return 0;
}

}  // namespace IdleFramework
