#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// Limits of a scene, template or data-asset file: far above what the game's files need (the island is
// a few hundred lines), low enough that no file can exhaust memory or the stack of the loader, whose
// declaration of objects recurses on their children.
inline constexpr std::size_t kSceneFileMaxBytes = 64u * 1024 * 1024;
inline constexpr std::size_t kSceneFileMaxDepth = 200;

// Reads a scene file's text: only a regular file, of at most kSceneFileMaxBytes, that is text (no NUL
// byte). Returns the empty text on success, else why the file cannot be read ("it is a folder").
std::string ReadSceneText(const std::filesystem::path& file, std::string& text);

// A text that is not a JSON document within the limits: the byte where the reader stopped and why.
struct JsonTextError {
    bool failed = false;
    std::size_t byte = 0;
    std::string reason;
};

// Parses a scene file's JSON (comments allowed), refusing nesting deeper than kSceneFileMaxDepth before
// parsing. Every error of the parser comes back here, number overflow (1e999) included; none is thrown.
JsonTextError ParseSceneJson(const std::string& text, nlohmann::ordered_json& json);

}  // namespace platform
