#include "persistence/PersistenceComponents.h"

#include "persistence/SaveImplementation.h"
#include "persistence/SavedEntityImplementation.h"
#include "persistence/TestCompression.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/FieldList.h"

template <>
struct platform::EnumNames<IdleFramework::SaveLocation> {
    static constexpr bool flags = false;
    static constexpr EnumMember<IdleFramework::SaveLocation> members[] = {
        {"KeyValueStore", IdleFramework::SaveLocation::KeyValueStore},
        {"DataFile", IdleFramework::SaveLocation::DataFile}};
};

namespace IdleFramework {

void SaveImplementation::Fields(platform::FieldList<SaveImplementation>& f) {
    f.Add<SaveLocation>("saveLocation", &SaveImplementation::saveLocation);
    f.Add<bool>("autoSave", &SaveImplementation::autoSave);
    f.Method("ToggleAutoSave", &SaveImplementation::ToggleAutoSave);
}

// The id is written once into the scene and never changes: stored records are found by it.
void SavedEntityImplementation::Fields(platform::FieldList<SavedEntityImplementation>& f) {
    f.Add<std::string>("id", &SavedEntityImplementation::id);
    f.Add<bool>("ignore", &SavedEntityImplementation::ignore);
}

void RegisterPersistenceComponents() {
    auto& registry = platform::ComponentRegistry::Global();
    registry.Register<SaveImplementation>("SaveImplementation");
    registry.Register<SavedEntityImplementation>("SavedEntityImplementation");
    registry.Register<TestCompression>("TestCompression");
}

}  // namespace IdleFramework
