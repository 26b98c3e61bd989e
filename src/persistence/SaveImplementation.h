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

protected:
    void OnInit() override;
    void OnSaveData(IdleFramework::SaveData& data) override;
    void OnLoadData(IdleFramework::SaveData& data) override;
    void OnFixData(IdleFramework::SaveData& data) override;

private:
    // Live, saved entities in the order they were found.
    template <typename Visit>
    void ForEachSavedEntity(Visit visit);

    std::vector<platform::Ref<SavedEntityImplementation>> entities;
};

}  // namespace IdleFramework
