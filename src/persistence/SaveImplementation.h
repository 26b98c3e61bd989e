#pragma once

#include <vector>

#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "persistence/SavedEntityImplementation.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Object.h"

namespace IdleFramework {

// The game's save manager: knows every saved entity of the loaded scenes, inactive ones included.
// Records whose id matches no entity stay in the data and are written back unchanged.
class SaveImplementation : public SaveManager<IdleFramework::SaveData> {
public:
    static void Fields(platform::FieldList<SaveImplementation>& f);

    const std::vector<platform::Ref<SavedEntityImplementation>>& Entities() const { return entities; }

    // Throws SaveValueError, naming the entity and the key, when a record of data holds a value one of
    // its entity's listeners could not read. The load runs it before any listener restores, so a save
    // is taken whole or not at all; `save-check` runs the same check.
    void CheckReadable(const IdleFramework::SaveData& data);
    // The stored numbers of data outside the ranges their listeners accept, with the value each is read as.
    std::vector<SavedRangeNote> OutOfRange(const IdleFramework::SaveData& data);

protected:
    void OnInit() override;
    void OnSaveData(IdleFramework::SaveData& data) override;
    void OnLoadData(IdleFramework::SaveData& data) override;
    void OnFixData(IdleFramework::SaveData& data) override;

private:
    // Brings every stored number into its listener's range, logging each change.
    void ClampToRanges(IdleFramework::SaveData& data);

    // Live, saved entities in the order they were found.
    template <typename Visit>
    void ForEachSavedEntity(Visit visit);

    std::vector<platform::Ref<SavedEntityImplementation>> entities;
};

}  // namespace IdleFramework
