#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/LiveComponents.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace platform {

// Owns every scene object and drives the component callbacks. The engine calls the Run… passes
// in frame order; game code creates, finds and destroys objects through it.
class Scene {
public:
    explicit Scene(const Clock& clock);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& source, Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                             Transform* parent = nullptr);

    // Takes effect at the end of the frame (or once delaySeconds of game time have passed); until then
    // the object is still found and updated, afterwards every Ref to it tests as absent.
    void Destroy(SceneObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);
    void DontDestroyOnLoad(SceneObject& object);
    // Destroys every object not kept across scene loads, at the end of this frame.
    void DestroyLoadedObjects();

    const std::vector<Transform*>& Roots() const { return roots_; }
    // A root by name, or a descendant by path ("Island/Tile_03/PaySpot"); inactive objects included.
    SceneObject* Find(std::string_view path) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    RoutineScheduler& Routines() { return routines_; }
    const Clock& GetClock() const { return clock_; }

    // While a build is open, added components wait with Awake and OnEnable until the whole tree is
    // wired, as they would when a stored object is copied.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // Engine passes, in frame order.
    void RunFixedUpdates();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    void RunApplicationQuit();
    // Destroys everything, persistent objects included, calling OnDisable and OnDestroy.
    void DestroyAll();

    // The live components of the listed types (renderers, lights, canvases …), for the systems that walk
    // them.
    const LiveComponents& Live() const { return live_; }
    LiveComponents& Live() { return live_; }

    size_t ObjectCount() const { return objects_.size(); }
    size_t ComponentCount() const { return components_.size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct DelayedDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due = 0;  // in game time
    };

    void Register(Component& component);
    static bool IsFound(const Component& component, bool includeInactive) {
        return !component.IsDestroyMarked() &&
               (includeInactive || component.GetSceneObject().ActiveInHierarchy());
    }
    void QueueStart(Component& component);
    void WakeUp(Component& component);
    void MarkForDestroy(SceneObject& object);
    void DestroyMarked();
    void ReleaseMarked();
    template <typename Callback>
    void Dispatch(const std::vector<Component*>& listeners, Callback callback);

    LiveComponents live_;  // before the objects, so it outlives their components
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;  // creation order; the order of every dispatch
    // The components whose type overrides each frame callback, in creation order.
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Component*> fixedUpdates_;
    // The components of each concrete type, in creation order, so a search by type passes only the
    // types that match; a type leaves when its last component goes.
    std::unordered_map<const std::type_info*, std::vector<Component*>> byType_;
    uint64_t typesVersion_ = 0;  // bumps when a type joins or leaves byType_
    // Which of byType_'s lists a search for a type passes, worked out again only when the set of types
    // changes: the game searches every frame among a few hundred types.
    struct TypeSearch {
        uint64_t typesVersion = ~uint64_t{0};
        std::vector<const std::vector<Component*>*> lists;
    };
    mutable std::unordered_map<const std::type_info*, TypeSearch> searches_;
    template <typename T>
    const std::vector<const std::vector<Component*>*>& ListsOf() const;
    uint64_t nextOrder_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<DelayedDestroy> delayed_;
    bool destroyPending_ = false;
    int openBuilds_ = 0;
    const Clock& clock_;
    RoutineScheduler routines_;
};

template <typename T>
const std::vector<const std::vector<Component*>*>& Scene::ListsOf() const {
    TypeSearch& search = searches_[&typeid(T)];
    if (search.typesVersion != typesVersion_) {
        search.lists.clear();
        for (const auto& [type, list] : byType_) {
            if (ComponentCast<T>(list.front()))
                search.lists.push_back(&list);
        }
        search.typesVersion = typesVersion_;
    }
    return search.lists;
}

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    Component* first = nullptr;
    for (const std::vector<Component*>* of : ListsOf<T>()) {
        const std::vector<Component*>& list = *of;
        const auto found = std::find_if(list.begin(), list.end(), [&](const Component* component) {
            return IsFound(*component, includeInactive);
        });
        if (found != list.end() && (!first || (*found)->order_ < first->order_))
            first = *found;
    }
    return first ? ComponentCast<T>(first) : nullptr;
}

template <typename T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    std::vector<Component*> found;
    const auto& lists = ListsOf<T>();
    for (const std::vector<Component*>* list : lists) {
        std::copy_if(list->begin(), list->end(), std::back_inserter(found),
                     [&](const Component* component) { return IsFound(*component, includeInactive); });
    }
    // Each type's list is in creation order already; several are merged back into it.
    if (lists.size() > 1) {
        std::sort(found.begin(), found.end(),
                  [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    }
    for (Component* component : found)
        out.push_back(ComponentCast<T>(component));
}

}  // namespace platform
