/*
 * Gives a saved entity its identity and its way to the save manager. Reset asks NewId for an id
 * only when the entity has none and is not a template, and IsWellFormedId tests a text for the
 * shape NewId writes. SaveManager searches the scene on first use.
 */
#include "persistence/SavedEntityImplementation.h"

#include <random>

#include "foundation/TemplateExtensions.h"
#include "persistence/SaveImplementation.h"
#include "platform/scene/Scene.h"

namespace IdleFramework {

IdleFramework::SaveManager<IdleFramework::SaveData>* SavedEntityImplementation::SaveManager() {
    // A search that finds nothing leaves the reference empty, so the next call searches again.
    if (!saveManager)
        saveManager = GetScene().FindObjectOfType<SaveImplementation>(true);
    return saveManager.Get();
}

void SavedEntityImplementation::Reset() {
    if (!id.empty() || TemplateExtensions::IsTemplate(*this) || TemplateExtensions::IsEditingSelf(*this))
        return;
    id = NewId();
}

std::string SavedEntityImplementation::NewId() {
    // Ids must differ across authoring sessions, so they come from the system's entropy, not from the
    // engine's seeded generator.
    static thread_local std::mt19937_64 random(std::random_device{}());
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i) {
        // Hyphens go before digits 8, 12, 16 and 20. Counting the hyphens already written, they
        // land at positions 8, 13, 18 and 23, where IsWellFormedId expects them.
        if (i == 8 || i == 12 || i == 16 || i == 20)
            text += '-';
        int digit = nibble(random);
        if (i == 12)
            digit = 4;  // version 4: random
        if (i == 16)
            digit = 8 | (digit & 3);  // variant 1
        text += kHex[digit];
    }
    return text;
}

bool SavedEntityImplementation::IsWellFormedId(const std::string& text) {
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

}  // namespace IdleFramework
