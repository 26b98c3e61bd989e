/*
 * Turns a note about a stored number that was read differently into one log sentence, such as:
 * entity "a", key "b": -5 is not among whole numbers from 0 to 10; read as 0.
 */
#include "persistence/SavedRange.h"

#include "persistence/NumberText.h"

namespace IdleFramework {

std::string Describe(const SavedRangeNote& note) {
    std::string accepted = ShortestText(note.range.min) + " to " + ShortestText(note.range.max);
    if (note.range.whole)
        accepted = "whole numbers from " + accepted;
    return "entity \"" + note.entity + "\", key \"" + note.key + "\": " + ShortestText(note.stored) +
           " is not among " + accepted + "; read as " + ShortestText(note.read);
}

}  // namespace IdleFramework
