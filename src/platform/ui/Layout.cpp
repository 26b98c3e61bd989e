/*
 * Runs the automatic layout: callers mark a rectangle, the mark climbs to its outermost connected
 * group, and a per-engine service rebuilds the queued roots at the end of the frame. A rebuild
 * measures upwards from the children and then places downwards from the parents, one axis at a
 * time. The service also polls watched components for changes in size or child count, and their
 * listeners can answer by queueing more work. Size queries gather an object's live components
 * afresh, so they hold no cache that could go stale.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <climits>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace platform {

void DrivenRectTracker::Add(RectTransform& rect, DrivenProperties properties) {
    // Appended without a search: a group records each child once per axis and clears every rebuild.
    entries_.push_back({Ref<RectTransform>(rect), properties});
}

// Joins the flags of all matching entries, since a child's horizontal and vertical properties sit
// in separate ones. A rectangle with no entry gives None.
DrivenProperties DrivenRectTracker::DrivenOn(const RectTransform& rect) const {
    DrivenProperties driven = DrivenProperties::None;
    for (const Entry& entry : entries_) {
        if (entry.rect.Get() == &rect)
            driven = driven | entry.properties;
    }
    return driven;
}

namespace layout {
namespace {

// The layout parts of one object, found in one pass over its live components.
struct Parts {
    // Raw pointers to components the object owns, so a Parts is built for one query or pass and
    // then dropped.
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;
    std::vector<const TextLabel*> labels;
    bool group = false;

    explicit Parts(const SceneObject& object) {
        for (const auto& owned : object.Components()) {
            Component* component = owned.get();
            // Components that are disabled or about to be destroyed have no say in sizes and drive
            // nothing.
            if (component->IsDestroyMarked() || !component->IsActiveAndEnabled())
                continue;
            if (auto* element = dynamic_cast<ILayoutElement*>(component))
                elements.push_back(element);
            if (auto* controller = dynamic_cast<ILayoutController*>(component)) {
                controllers.push_back(controller);
                // A group is told apart from a self controller here, because only a group arranges
                // children and so links a child's layout to its parent's.
                group = group || dynamic_cast<ILayoutGroup*>(controller);
            }
            if (const auto* label = dynamic_cast<const TextLabel*>(component))
                labels.push_back(label);
        }
    }
    // A self controller alone still counts as empty: it has no sizes to report and needs none of
    // its children's.
    bool Empty() const { return elements.empty() && labels.empty() && !group; }
};

struct AxisSizes {
    float min = -1.0f;
    float preferred = -1.0f;
    float flexible = -1.0f;
    int priority = 0;
};

AxisSizes SizesOf(const ILayoutElement& element, int axis) {
    if (axis == 0)
        return {element.MinWidth(), element.PreferredWidth(), element.FlexibleWidth(),
                element.LayoutPriority()};
    return {element.MinHeight(), element.PreferredHeight(), element.FlexibleHeight(),
            element.LayoutPriority()};
}

// Text labels size themselves by their text without being layout components of their own.
AxisSizes SizesOf(const TextLabel& label, int axis) {
    // A label has a minimum of 0, no say in flexible size, and the lowest priority used by the
    // groups, 0.
    return {0.0f, axis == 0 ? label.PreferredWidth() : label.PreferredHeight(), -1.0f, 0};
}

// Picks one size by priority. A preferred width of 80 at priority 1 beats a label's 120 at
// priority 0, even though it is smaller; if the first were -1 it would be passed over and 120
// would stand. At equal priority 50 and 120 give 120. With no valid value the result is 0.
template <typename Pick>
float LayoutProperty(const Parts& parts, int axis, Pick pick) {
    float result = 0.0f;
    int bestPriority = INT_MIN;
    auto consider = [&](const AxisSizes& sizes) {
        const float value = pick(sizes);
        if (value < 0.0f)
            return;
        if (sizes.priority > bestPriority) {
            result = value;
            bestPriority = sizes.priority;
        } else if (sizes.priority == bestPriority && value > result) {
            result = value;
        }
    };
    for (const ILayoutElement* element : parts.elements)
        consider(SizesOf(*element, axis));
    for (const TextLabel* label : parts.labels)
        consider(SizesOf(*label, axis));
    return result;
}

float MinOf(const AxisSizes& sizes) {
    return sizes.min;
}
float PreferredOf(const AxisSizes& sizes) {
    return sizes.preferred;
}
float FlexibleOf(const AxisSizes& sizes) {
    return sizes.flexible;
}

RectTransform* ChildRect(const Transform& child) {
    return child.Owner().GetComponent<RectTransform>();
}

// Children report before their parents, so a parent's sizes can sum up its children's.
void CalculateInputs(const RectTransform& rect, int axis) {
    const SceneObject& object = rect.GetSceneObject();
    if (!object.ActiveInHierarchy())
        return;
    const Parts parts(object);
    // The descent ends at an object with nothing to measure, so elements below it are not reached
    // from this root.
    if (parts.Empty())
        return;
    for (const Transform* child : rect.GetTransform().Children()) {
        if (const RectTransform* childRect = ChildRect(*child))
            CalculateInputs(*childRect, axis);
    }
    // Runs after the child loop because a group reads its children's sizes here.
    for (ILayoutElement* element : parts.elements)
        axis == 0 ? element->CalculateLayoutInputHorizontal() : element->CalculateLayoutInputVertical();
}

// Parents place before their children; a rectangle sizes itself before it places its children.
void Control(const RectTransform& rect, int axis) {
    const SceneObject& object = rect.GetSceneObject();
    if (!object.ActiveInHierarchy())
        return;
    // Placement likewise stops at the first object without a controller; whatever lies below it
    // needs a root of its own.
    const std::vector<ILayoutController*> controllers = Parts(object).controllers;
    if (controllers.empty())
        return;
    auto run = [axis](ILayoutController* controller) {
        axis == 0 ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
    };
    // Two sweeps make the order independent of how the components are listed: the object's own
    // size is fixed first, then groups divide that size among the children.
    for (ILayoutController* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller))
            run(controller);
    }
    for (ILayoutController* controller : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(controller))
            run(controller);
    }
    for (const Transform* child : rect.GetTransform().Children()) {
        if (const RectTransform* childRect = ChildRect(*child))
            Control(*childRect, axis);
    }
}

// Per engine run: the queued layout roots and the watched rectangles.
class LayoutService : public EngineService {
public:
    // Polling comes first so that the rebuilds its listeners ask for run in this same frame. The
    // snapshot comes last to take the settled sizes as the next baseline.
    void EndFrame(float) override {
        PollWatched();
        Rebuild();
        Snapshot();
    }

    // The queue holds a root once, however many of its descendants were marked during the frame.
    void Queue(RectTransform& root) {
        for (const Ref<RectTransform>& queued : pending_) {
            if (queued.Get() == &root)
                return;
        }
        pending_.emplace_back(root);
    }

    void Rebuild() {
        std::vector<Ref<RectTransform>> roots;
        // The queue is emptied before any rebuild runs, so a root marked during a rebuild goes
        // into the new queue and waits for the next call instead of changing the list being
        // walked.
        roots.swap(pending_);
        for (const Ref<RectTransform>& root : roots) {
            // A root destroyed since it was queued is passed over.
            if (RectTransform* rect = root.Get())
                ForceRebuildLayoutImmediate(*rect);
        }
    }

    void Watch(Component& component, IRectChangeListener& listener) {
        // Dropping the old entry first keeps one entry per component; watching again replaces the
        // listener and restarts the comparison from the current size and child count.
        Unwatch(component);
        watched_.push_back(
            {Ref<Component>(component), &listener, CurrentSize(component), ChildCount(component)});
    }
    void Unwatch(Component& component) {
        std::erase_if(watched_, [&](const Watched& entry) { return entry.component.Get() == &component; });
    }

private:
    struct Watched {
        Ref<Component> component;
        IRectChangeListener* listener;
        glm::vec2 size;
        int childCount;
    };

    static glm::vec2 CurrentSize(const Component& component) {
        const RectTransform* rect = component.GetComponent<RectTransform>();
        return rect ? rect->Size() : glm::vec2(0.0f);
    }
    static int ChildCount(const Component& component) { return component.GetTransform().ChildCount(); }

    void PollWatched() {
        std::erase_if(watched_, [](const Watched& entry) { return !entry.component; });
        // Listeners may watch or unwatch; work on a copy and look entries up again afterwards.
        const std::vector<Watched> current = watched_;
        for (const Watched& entry : current) {
            Component* component = entry.component.Get();
            // A callback earlier in this loop may have destroyed this component.
            if (!component)
                continue;
            if (CurrentSize(*component) != entry.size)
                entry.listener->OnRectTransformDimensionsChange();
            if (ChildCount(*component) != entry.childCount)
                entry.listener->OnTransformChildrenChanged();
        }
    }

    // A rebuild's own changes are not news to the next poll.
    void Snapshot() {
        for (Watched& entry : watched_) {
            if (const Component* component = entry.component.Get()) {
                entry.size = CurrentSize(*component);
                entry.childCount = ChildCount(*component);
            }
        }
    }

    std::vector<Ref<RectTransform>> pending_;
    std::vector<Watched> watched_;
};

// Looks without creating, for calls such as unwatching that have nothing to do when no service
// exists. Null without a current engine.
LayoutService* ExistingService() {
    return Engine::HasCurrent() ? Engine::Current().GetService<LayoutService>() : nullptr;
}

// Made on first use, so engines without screen UI carry no layout pass.
LayoutService* Service() {
    if (LayoutService* service = ExistingService())
        return service;
    return Engine::HasCurrent() ? &Engine::Current().AddService<LayoutService>() : nullptr;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return LayoutProperty(Parts(rect.GetSceneObject()), axis, MinOf);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const Parts parts(rect.GetSceneObject());
    // Minimum and preferred are picked separately and may come from different components: a
    // minimum of 100 with a preferred size of 60 gives 100.
    return std::max(LayoutProperty(parts, axis, MinOf), LayoutProperty(parts, axis, PreferredOf));
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return LayoutProperty(Parts(rect.GetSceneObject()), axis, FlexibleOf);
}

void SetSizeWithCurrentAnchors(RectTransform& rect, int axis, float size) {
    // SetSize takes both axes, so the current size is read first and one component replaced.
    glm::vec2 full = rect.Size();
    full[axis] = size;
    rect.SetSize(full);
}

// Climbs while each parent has a rectangle and an active group. For a label in a row in a column
// under a plain panel, the column is queued. The first parent without a group ends the climb, even
// if another group sits higher up.
void MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    for (const Transform* parent = rect.GetTransform().Parent(); parent; parent = parent->Parent()) {
        RectTransform* parentRect = parent->Owner().GetComponent<RectTransform>();
        if (!parentRect || !Parts(parent->Owner()).group)
            break;
        root = parentRect;
    }
    // No group directly above, so only a controller on the object itself can make a rebuild
    // worthwhile.
    if (root == &rect && Parts(rect.GetSceneObject()).controllers.empty())
        return;
    if (LayoutService* service = Service())
        service->Queue(*root);
}

void RebuildPending() {
    if (LayoutService* service = ExistingService())
        service->Rebuild();
}

void ForceRebuildLayoutImmediate(RectTransform& root) {
    // Both stages finish for the widths before the heights are measured, so a height that depends
    // on a width sees the new one.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        Control(root, axis);
    }
}

void Watch(Component& component, IRectChangeListener& listener) {
    if (LayoutService* service = Service())
        service->Watch(component, listener);
}

void Unwatch(Component& component) {
    if (LayoutService* service = ExistingService())
        service->Unwatch(component);
}

}  // namespace layout
}  // namespace platform
