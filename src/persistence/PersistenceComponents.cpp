#include "persistence/PersistenceComponents.h"

#include "persistence/SaveImplementation.h"
#include "persistence/SavedEntityImplementation.h"
#include "persistence/TestCompression.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/FieldList.h"
#include "platform/assets/LoadContext.h"
#include "platform/log/QuotedForMessage.h"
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

// A saved entity of a loaded scene finds its record by an id written once into the scene, so every
// entity there needs one of the generated form; two with one id would share one record, each
// overwriting the other's keys at every save. Switched-off entities are exempt. Copies made in play
// are not checked: there an entity without an id is simply not saved.
void CheckSavedEntityIds(const std::vector<platform::Ref<platform::SceneObject>>& objects,
                         const std::string& file, platform::LoadErrors& errors) {
    std::map<std::string, std::string> owners;  // id → path of the object that has it
    for (const auto& object : objects) {
        const SavedEntityImplementation* entity =
            object ? object->GetComponent<SavedEntityImplementation>() : nullptr;
        if (!entity || entity->ignore)
            continue;
        const std::string path = PathOf(*object);
        if (entity->id.empty()) {
            errors.Add(file + ": the saved entity of \"" + path + "\" has no id");
        } else if (!SavedEntityImplementation::IsWellFormedId(entity->id)) {
            errors.Add(file + ": the saved entity of \"" + path + "\" has the id " +
                       platform::QuotedForMessage(entity->id) +
                       ", which is not a lower-case GUID in the 8-4-4-4-12 form");
        } else if (const auto [owner, added] = owners.emplace(entity->id, path); !added) {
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
