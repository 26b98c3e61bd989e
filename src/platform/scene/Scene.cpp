/*
 * Takes scene objects and their components from creation, through the frame passes, to their
 * release. A new component goes through Register, then WakeUp, which holds it back while a build
 * is open, and then RunStarts; Dispatch calls only components that are both live and started.
 * Destroying just sets marks, so objects stay valid while callbacks run; FlushDestroyed later
 * turns due delays into marks, and DestroyMarked calls the farewell callbacks before ReleaseMarked
 * frees memory. Components are listed in several places by raw pointer, so each of those lists
 * must be pruned before its component is freed.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>

#include "platform/log/Log.h"

namespace platform {

namespace {

// A failing callback is reported and skipped, as an engine would; the rest of the frame goes on.
template <typename Callback>
void Guarded(const char* what, Component& component, Callback&& callback) {
    // Catches only exceptions derived from std::exception; anything else passes through to the
    // caller of the pass.
    try {
        callback();
    } catch (const std::exception& error) {
        Log(std::string(what) + " of a component on \"" + component.GetSceneObject().Name() +
            "\" failed: " + error.what());
    }
}

}  // namespace

Scene::Scene(const Clock& clock) : clock_(clock) {}

Scene::~Scene() {
    // Runs in the destructor body, while every member still exists, because OnDisable and
    // OnDestroy may still use the scene.
    DestroyAll();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    // Every object starts as a root, so SetParent has a sibling list to take it out of. Passing
    // false keeps the local placement as it is, now read relative to the parent.
    roots_.push_back(&object.GetTransform());
    if (parent)
        object.GetTransform().SetParent(parent, false);
    return object;
}

SceneObject& Scene::Instantiate(const Template& source, Transform* parent) {
    // The scope closes after the root is built, so Awake and OnEnable run just before the caller
    // receives the object, unless an outer scope is still open.
    BuildScope build(*this);
    SceneObject& root = CreateObject(source.Name(), parent);
    source.Build(root);
    return root;
}

SceneObject& Scene::Instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                                Transform* parent) {
    BuildScope build(*this);
    SceneObject& root = CreateObject(source.Name(), parent);
    source.Build(root);
    // Placed after Build, so it overrides whatever the builder gave the root, and before the scope
    // closes, so Awake already sees the final world position and rotation.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

void Scene::Destroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds > 0) {
        // Held as a Ref, so an object destroyed by other means before the delay ends is simply
        // skipped. A zero or negative delay marks at once.
        delayed_.push_back({Ref<SceneObject>(object), {}, clock_.Time() + delaySeconds});
        return;
    }
    MarkForDestroy(object);
}

void Scene::Destroy(Component& component, float delaySeconds) {
    if (delaySeconds > 0) {
        delayed_.push_back({{}, Ref<Component>(component), clock_.Time() + delaySeconds});
        return;
    }
    // The mark hides the component from GetComponent and the searches by type at once, but
    // Dispatch does not look at it, so frame callbacks go on until DestroyMarked runs.
    component.destroyMarked_ = true;
    destroyPending_ = true;
}

void Scene::DontDestroyOnLoad(SceneObject& object) {
    // Only the root's flag is set, which is enough because DestroyLoadedObjects looks at roots
    // alone and marks whole trees.
    object.GetTransform().Root().Owner().persistent_ = true;
}

void Scene::DestroyLoadedObjects() {
    for (Transform* root : roots_) {
        if (!root->Owner().persistent_)
            MarkForDestroy(root->Owner());
    }
}

SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // Several roots may share a name, so a root without the rest of the path does not end the
    // search. With two roots "Island", "Island/PaySpot" is found even if only the second has that
    // child.
    for (Transform* root : roots_) {
        if (root->Owner().Name() != rootName || root->Owner().destroyMarked_)
            continue;
        if (slash == std::string_view::npos)
            return &root->Owner();
        if (Transform* found = root->Find(path.substr(slash + 1)))
            return &found->Owner();
    }
    return nullptr;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.openBuilds_;
}

Scene::BuildScope::~BuildScope() {
    // Scopes nest through the counter: only the outermost one to close wakes the waiting
    // components.
    if (--scene_.openBuilds_ > 0)
        return;
    // Taken out of the member first, because an Awake may open a build of its own and append to
    // pendingAwake_ during this loop.
    auto waiting = std::move(scene_.pendingAwake_);
    scene_.pendingAwake_.clear();
    for (const Ref<Component>& ref : waiting) {
        if (Component* component = ref.Get()) {
            // Must be cleared before the call, since WakeUp returns at once for a component still
            // flagged as waiting.
            component->awaitingBuild_ = false;
            scene_.WakeUp(*component);
        }
    }
}

// Expects the callback flags to be set already, as AddComponent does before attaching; they decide
// which pass lists the component joins.
void Scene::Register(Component& component) {
    component.order_ = nextOrder_++;
    components_.push_back(&component);
    // typeid of a reference to a polymorphic object gives the concrete type, so each component is
    // filed under its most derived class. The first of a type bumps typesVersion_, which makes
    // ListsOf rebuild its cached lists.
    auto [type, added] = byType_.try_emplace(&typeid(component));
    type->second.push_back(&component);
    if (added)
        ++typesVersion_;
    if (component.frameCallbacks_ & kUpdate)
        updates_.push_back(&component);
    if (component.frameCallbacks_ & kLateUpdate)
        lateUpdates_.push_back(&component);
    if (component.frameCallbacks_ & kFixedUpdate)
        fixedUpdates_.push_back(&component);
    if (openBuilds_ > 0) {
        component.awaitingBuild_ = true;
        pendingAwake_.emplace_back(component);
        return;
    }
    WakeUp(component);
}

void Scene::WakeUp(Component& component) {
    if (component.awaitingBuild_ || component.releasing_)
        return;
    if (openBuilds_ > 0) {
        // Activated while a build is open (a loaded scene moving into place): wait for the whole tree too.
        component.awaitingBuild_ = true;
        pendingAwake_.emplace_back(component);
        return;
    }
    // An inactive object's component leaves without Awake. As awoken_ stays false, it gets no
    // OnDestroy either if it is destroyed before ever being activated.
    if (!component.GetSceneObject().ActiveInHierarchy())
        return;
    if (!component.awoken_) {
        // Set before the call, so Awake runs at most once even if it throws or leads back here. A
        // failed Awake does not prevent OnEnable.
        component.awoken_ = true;
        Guarded("Awake", component, [&] { component.Awake(); });
    }
    Guarded("OnEnable", component, [&] { component.SetLiveState(true); });
}

void Scene::QueueStart(Component& component) {
    pendingStart_.emplace_back(component);
}

// Marks the tree as it stands now. A child attached later carries no mark, and ReleaseMarked moves
// it to the top level.
void Scene::MarkForDestroy(SceneObject& object) {
    object.destroyMarked_ = true;
    destroyPending_ = true;
    for (Transform* child : object.GetTransform().Children())
        MarkForDestroy(child->Owner());
}

template <typename Callback>
void Scene::Dispatch(const std::vector<Component*>& listeners, Callback callback) {
    // Components added during the pass wait for their Start before joining in.
    const size_t count = listeners.size();
    // Indexed rather than iterated, because a callback may add components and make the vector
    // reallocate.
    for (size_t i = 0; i < count; ++i) {
        Component& component = *listeners[i];
        if (!component.live_ || !component.started_)
            continue;
        try {
            callback(component);
        } catch (const std::exception& error) {
            Log("A frame callback of a component on \"" + component.GetSceneObject().Name() +
                "\" failed: " + error.what());
        }
    }
}

void Scene::RunFixedUpdates() {
    Dispatch(fixedUpdates_, [](Component& component) { component.FixedUpdate(); });
}

void Scene::RunStarts() {
    // Starts may add components; those start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        // The pointer is copied out before Start runs, since Start may grow pendingStart_ and move
        // its entries. A component that is not live is dropped here and needs another QueueStart
        // to be started.
        Component* component = pendingStart_[i].Get();
        if (!component || component->started_ || !component->live_)
            continue;
        // Set first, so a Start that throws is not repeated and a component queued twice starts
        // once.
        component->started_ = true;
        Guarded("Start", *component, [&] { component->Start(); });
    }
    pendingStart_.clear();
}

void Scene::RunUpdates() {
    Dispatch(updates_, [](Component& component) { component.Update(); });
}

void Scene::RunLateUpdates() {
    Dispatch(lateUpdates_, [](Component& component) { component.LateUpdate(); });
}

void Scene::FlushDestroyed() {
    if (!delayed_.empty()) {
        const double now = clock_.Time();
        std::erase_if(delayed_, [&](const DelayedDestroy& entry) {
            // The small tolerance absorbs rounding in the summed times: an entry due at 10.0 goes
            // at 9.9999995 but waits at 9.99.
            if (entry.due > now + 1e-6)
                return false;
            if (SceneObject* object = entry.object.Get())
                Destroy(*object);
            if (Component* component = entry.component.Get())
                Destroy(*component);
            return true;
        });
    }
    DestroyMarked();
}

void Scene::DestroyMarked() {
    // OnDestroy callbacks may destroy more objects; keep going until nothing is left marked.
    while (destroyPending_) {
        // Cleared before the callbacks, so that any mark they set brings another round.
        destroyPending_ = false;
        // Collected into a separate list because callbacks may add to components_. Nothing is
        // freed until all of them have run, so a callback can still reach other dying components.
        std::vector<Component*> dying;
        for (auto& object : objects_) {
            if (object->destroyMarked_ && !object->releasing_) {
                object->releasing_ = true;
                for (auto& component : object->components_)
                    component->destroyMarked_ = true;
            }
        }
        for (Component* component : components_) {
            if (component->destroyMarked_ && !component->releasing_)
                dying.push_back(component);
        }
        for (Component* component : dying) {
            // Set before the callbacks, so WakeUp refuses to enable the component again and the
            // next round does not pick it twice.
            component->releasing_ = true;
            Guarded("OnDisable", *component, [&] { component->SetLiveState(false); });
            routines_.StopAll(*component);
            if (component->awoken_)
                Guarded("OnDestroy", *component, [&] { component->OnDestroy(); });
        }
        ReleaseMarked();
    }
}

void Scene::ReleaseMarked() {
    // The object's flag is tested too, because a callback may have added a component to a dying
    // object; it must leave the lists before its object frees it.
    const auto released = [](const Component* component) {
        return component->releasing_ || component->object_->releasing_;
    };
    for (std::vector<Component*>* list : {&components_, &updates_, &lateUpdates_, &fixedUpdates_})
        std::erase_if(*list, released);
    for (auto entry = byType_.begin(); entry != byType_.end();) {
        std::erase_if(entry->second, released);
        if (!entry->second.empty()) {
            ++entry;
            continue;
        }
        // Dropping an empty list also keeps ListsOf valid, as it reads the front of every list.
        // The version bump discards cached pointers to the erased one.
        entry = byType_.erase(entry);
        ++typesVersion_;
    }
    for (auto& object : objects_) {
        if (object->releasing_)
            continue;
        // Frees single components of surviving objects, taking them out of the trigger counts
        // while they can still be read.
        std::erase_if(object->components_, [&](const auto& component) {
            if (component->releasing_)
                object->CountTriggerListener(*component, -1);
            return component->releasing_;
        });
    }
    // Each list of siblings that loses objects is swept once, however many it loses.
    std::unordered_set<std::vector<Transform*>*> losing;
    for (auto& object : objects_) {
        if (!object->releasing_)
            continue;
        // A child parented under a dying object after it was marked lives on, at the top level.
        for (Transform* child : std::vector<Transform*>(object->GetTransform().Children())) {
            if (!child->Owner().releasing_)
                child->SetParent(nullptr);
        }
        // The children left are dying too; none is to be found through a dying object either.
        object->GetTransform().children_.clear();
        // Only the top of a dying tree needs sweeping from a list; deeper objects sat in the lists
        // of dying parents, which are cleared.
        const Transform* parent = object->GetTransform().Parent();
        if (!parent || !parent->Owner().releasing_)
            losing.insert(&object->GetTransform().SiblingList());
    }
    for (std::vector<Transform*>* siblings : losing)
        std::erase_if(*siblings, [](const Transform* sibling) { return sibling->Owner().releasing_; });
    // Comes last, because the sweeps above read releasing_ through the owners freed here.
    std::erase_if(objects_, [](const auto& object) { return object->releasing_; });
}

void Scene::RunApplicationQuit() {
    // Components added by a quit callback lie past this count and are not called.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *components_[i];
        if (component.awoken_)
            Guarded("OnApplicationQuit", component, [&] { component.OnApplicationQuit(); });
    }
}

void Scene::DestroyAll() {
    // Marks each object directly, so no walk down the hierarchy is needed. With no objects the
    // pending flag stays false and DestroyMarked does nothing.
    for (auto& object : objects_) {
        object->destroyMarked_ = true;
        object->persistent_ = false;
    }
    destroyPending_ = !objects_.empty();
    DestroyMarked();
    delayed_.clear();
}

}  // namespace platform
