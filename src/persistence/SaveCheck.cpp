/*
 * Checks a save file in steps that each need the one before: read within the store's size limit,
 * parse, then compare with the game's entities if a game is given. A failed step ends the run with
 * its reason, while out-of-range numbers are only listed after the summary.
 */
#include "persistence/SaveCheck.h"

#include "persistence/SaveImplementation.h"
#include "persistence/SaveStore.h"
#include "persistence/SaveText.h"
#include "platform/storage/RegularFile.h"

namespace IdleFramework {

int SaveCheck(const std::filesystem::path& file, std::ostream& out, SaveImplementation* game) {
    const platform::ReadResult read = platform::ReadRegularFile(file, SaveStore::kMaxFileBytes);
    // Tested before the general failure, so an oversized file is reported as unreadable, like a
    // text that fails to parse.
    if (read.tooLarge) {
        out << file.string() << ": unreadable: " << read.error << '\n';
        return 1;
    }
    if (!read) {
        out << file.string()
            << ": cannot be read: " << (read.missing ? "No such file or directory" : read.error) << '\n';
        return 1;
    }
    const std::string& text = *read.text;
    if (text.empty()) {
        out << file.string() << ": empty, the game starts from fresh data\n";
        return 0;
    }
    SaveData data;
    std::vector<SavedRangeNote> outOfRange;
    try {
        ReadSaveText(text, data);
        // Goes first because it throws on values of the wrong type, whereas OutOfRange silently
        // passes over whatever is not a number.
        if (game) {
            game->CheckReadable(data);
            outOfRange = game->OutOfRange(data);
        }
    } catch (const SaveTextError& error) {
        out << file.string() << ": unreadable: " << error.what() << '\n';
        return 1;
    } catch (const SaveValueError& error) {
        out << file.string() << ": unreadable: " << error.what() << '\n';
        return 1;
    }
    // Records that match no entity of the game count too.
    std::size_t keys = 0;
    for (const auto& [id, record] : data.entities)
        keys += record->data.size();
    out << file.string() << ": " << data.entities.size() << " entity records, " << keys << " keys\n";
    // Readable all the same: the game reads each of these as the nearest value it accepts.
    for (const SavedRangeNote& note : outOfRange)
        out << file.string() << ": out of range: " << Describe(note) << '\n';
    return 0;
}

}  // namespace IdleFramework
