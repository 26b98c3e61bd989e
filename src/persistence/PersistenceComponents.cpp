#include "persistence/PersistenceComponents.h"

#include "persistence/SaveImplementation.h"
#include "persistence/SavedEntityImplementation.h"
#include "persistence/TestCompression.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/FieldList.h"
#include "platform/assets/LoadContext.h"
#include "platform/scene/SceneObject.h"

#include <map>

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

namespace {

// The object's path in the scene file. While a load is checked, its objects sit under one staging
// object, which is no part of the path.
std::string PathOf(const platform::SceneObject& object) {
    std::string path = object.Name();
    for (const platform::Transform* parent = object.GetTransform().Parent(); parent && parent->Parent();
         parent = parent->Parent())
        path = parent->Owner().Name() + "/" + path;
    return path;
}

// Two saved entities with one id would share one record, each overwriting the other's keys at every
// save: a mistake in the scene, told when it loads. (An entity without an id is ignored on purpose, as
// inside templates.)
void CheckSavedEntityIds(const std::vector<platform::Ref<platform::SceneObject>>& objects,
                         const std::string& file, platform::LoadErrors& errors) {
    std::map<std::string, std::string> owners;  // id → path of the object that has it
    for (const auto& object : objects) {
        const SavedEntityImplementation* entity =
            object ? object->GetComponent<SavedEntityImplementation>() : nullptr;
        if (!entity || entity->Ignore())
            continue;
        const std::string path = PathOf(*object);
        if (const auto [owner, added] = owners.emplace(entity->id, path); !added) {
            errors.Add(file + ": the saved entities of \"" + owner->second + "\" and \"" + path +
                       "\" have the same id " + platform::QuotedForMessage(entity->id) +
                       ", so their records would merge");
        }
    }
}

}  // namespace

void RegisterPersistenceComponents() {
    auto& registry = platform::ComponentRegistry::Global();
    registry.SetSceneRule("saved entity ids", CheckSavedEntityIds);
    registry.Register<SaveImplementation>("SaveImplementation");
    registry.Register<SavedEntityImplementation>("SavedEntityImplementation");
    registry.Register<TestCompression>("TestCompression");
}

}  // namespace IdleFramework
