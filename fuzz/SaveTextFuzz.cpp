// Fuzz target for the save-text reader. Build with Debian's clang, e.g.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I src fuzz/SaveTextFuzz.cpp \
//       src/persistence/SaveText.cpp src/persistence/SaveValue.cpp src/persistence/NumberText.cpp -o
//       save_fuzz
//   ./save_fuzz -max_total_time=60 fuzz/corpus/save
// Besides not crashing or hanging, whatever the reader accepts must write back to a text that reads
// again into the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persistence/SaveText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace IdleFramework;
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    SaveData data;
    try {
        ReadSaveText(text, data);
    } catch (const SaveTextError&) {
        return 0;
    }
    std::string written = WriteSaveText(data);
    SaveData again;
    ReadSaveText(written, again);
    if (WriteSaveText(again) != written)
        __builtin_trap();
    return 0;
}
