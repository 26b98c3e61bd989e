/*
 * Hashes the running program and then the assets folder into one 64-bit number, given back as 16
 * hex digits. BuildId lists the regular files, sorts them and feeds each name and content to a
 * single Fingerprint, whose hash_ carries over from call to call. The result therefore depends on
 * the order of the calls as well as on the bytes.
 */
#include "replay/BuildId.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace app {

namespace {

// FNV-1a over 64-bit words: quick, and a replay only needs to tell builds apart, not resist forgery.
class Fingerprint {
public:
    // Eight bytes at a time: the program runs to hundreds of megabytes in a checked build.
    void Add(const char* bytes, size_t count) {
        size_t i = 0;
        for (; i + 8 <= count; i += 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        for (; i < count; ++i)
            Mix(static_cast<unsigned char>(bytes[i]));
    }
    void AddFile(const std::filesystem::path& file) {
        // A file that cannot be opened adds nothing, as the loop never starts. The last read comes
        // up short and ends the loop, but gcount still tells how many bytes it got.
        std::ifstream in(file, std::ios::binary);
        std::array<char, 1 << 16> buffer{};
        while (in) {
            in.read(buffer.data(), buffer.size());
            Add(buffer.data(), static_cast<size_t>(in.gcount()));
        }
    }
    std::string Text() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    void Mix(uint64_t value) {
        hash_ ^= value;
        hash_ *= 1099511628211ull;
    }
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::string BuildId(const std::filesystem::path& assetsFolder) {
    Fingerprint fingerprint;
    fingerprint.AddFile("/proc/self/exe");
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(assetsFolder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error))
            files.push_back(it->path());
    }
    // Directory iteration has no set order, so without the sort the same folder could give
    // different ids.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // The name is hashed too, so a renamed file changes the id, while moving the whole folder
        // does not.
        const std::string name = std::filesystem::relative(file, assetsFolder, error).generic_string();
        fingerprint.Add(name.data(), name.size());
        fingerprint.AddFile(file);
    }
    return fingerprint.Text();
}

}  // namespace app
