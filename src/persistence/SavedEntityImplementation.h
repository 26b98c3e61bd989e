#pragma once

#include <string>

#include "persistence/SaveData.h"
#include "persistence/SavedEntity.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Object.h"

namespace IdleFramework {

// The game's saved entity.
class SavedEntityImplementation : public SavedEntity<IdleFramework::SaveData> {
public:
    static void Fields(platform::FieldList<SavedEntityImplementation>& f);

    // The scene's save implementation, looked up once and cached.
    IdleFramework::SaveManager<IdleFramework::SaveData>* SaveManager() override;

    // Authoring step, when the component is added to a scene object or reset: gives it a new id unless
    // it has one or sits in a stored template. Ids never change afterwards.
    void Reset();

    // A new random id: lower-case hexadecimal GUID text in the 8-4-4-4-12 form.
    static std::string NewId();
    // Whether the text has the form NewId gives: 36 characters, lower-case hexadecimal in 8-4-4-4-12.
    static bool IsWellFormedId(const std::string& text);

private:
    platform::Ref<IdleFramework::SaveManager<IdleFramework::SaveData>> saveManager;
};

}  // namespace IdleFramework
