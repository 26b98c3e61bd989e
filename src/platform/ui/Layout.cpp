#include "platform/ui/Layout.h"

#include <algorithm>
#include <climits>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace platform {

void DrivenRectTracker::Add(RectTransform& rect, DrivenProperties properties) {
    for (Entry& entry : entries_) {
        if (entry.rect.Get() == &rect) {
            entry.properties = entry.properties | properties;
            return;
        }
    }
    entries_.push_back({Ref<RectTransform>(rect), properties});
}

DrivenProperties DrivenRectTracker::DrivenOn(const RectTransform& rect) const {
    for (const Entry& entry : entries_) {
        if (entry.rect.Get() == &rect)
            return entry.properties;
    }
    return DrivenProperties::None;
}

namespace layout {
namespace {

bool IsLive(const Component* component) {
    return component && component->IsActiveAndEnabled();
}

template <typename Interface>
void LiveComponents(const SceneObject& object, std::vector<Interface*>& out) {
    std::vector<Interface*> all;
    object.GetComponents(all);
    for (Interface* candidate : all) {
        if (const auto* component = dynamic_cast<const Component*>(candidate); IsLive(component))
            out.push_back(candidate);
    }
}

template <typename Interface>
bool HasLive(const SceneObject& object) {
    std::vector<Interface*> found;
    LiveComponents(object, found);
    return !found.empty();
}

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
    return {0.0f, axis == 0 ? label.PreferredWidth() : label.PreferredHeight(), -1.0f, 0};
}

template <typename Pick>
float LayoutProperty(const RectTransform& rect, int axis, Pick pick) {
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
    const SceneObject& object = rect.GetSceneObject();
    std::vector<ILayoutElement*> elements;
    LiveComponents(object, elements);
    for (const ILayoutElement* element : elements)
        consider(SizesOf(*element, axis));
    std::vector<TextLabel*> labels;
    object.GetComponents(labels);
    for (const TextLabel* label : labels) {
        if (label->IsActiveAndEnabled())
            consider(SizesOf(*label, axis));
    }
    return result;
}

RectTransform* ChildRect(const Transform& child) {
    return child.Owner().GetComponent<RectTransform>();
}

bool HasLayoutElements(const SceneObject& object) {
    if (HasLive<ILayoutElement>(object) || HasLive<ILayoutGroup>(object))
        return true;
    std::vector<TextLabel*> labels;
    object.GetComponents(labels);
    return std::any_of(labels.begin(), labels.end(),
                       [](TextLabel* label) { return label->IsActiveAndEnabled(); });
}

// Children report before their parents, so a parent's sizes can sum up its children's.
void CalculateInputs(const RectTransform& rect, int axis) {
    const SceneObject& object = rect.GetSceneObject();
    if (!object.ActiveInHierarchy() || !HasLayoutElements(object))
        return;
    for (const Transform* child : rect.GetTransform().Children()) {
        if (const RectTransform* childRect = ChildRect(*child))
            CalculateInputs(*childRect, axis);
    }
    std::vector<ILayoutElement*> elements;
    LiveComponents(object, elements);
    for (ILayoutElement* element : elements)
        axis == 0 ? element->CalculateLayoutInputHorizontal() : element->CalculateLayoutInputVertical();
}

// Parents place before their children; a rectangle sizes itself before it places its children.
void Control(const RectTransform& rect, int axis) {
    const SceneObject& object = rect.GetSceneObject();
    if (!object.ActiveInHierarchy())
        return;
    std::vector<ILayoutController*> controllers;
    LiveComponents(object, controllers);
    if (controllers.empty())
        return;
    auto run = [axis](ILayoutController* controller) {
        axis == 0 ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
    };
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
    void EndFrame(float) override {
        PollWatched();
        Rebuild();
        Snapshot();
    }

    void Queue(RectTransform& root) {
        for (const Ref<RectTransform>& queued : pending_) {
            if (queued.Get() == &root)
                return;
        }
        pending_.emplace_back(root);
    }

    void Rebuild() {
        std::vector<Ref<RectTransform>> roots;
        roots.swap(pending_);
        for (const Ref<RectTransform>& root : roots) {
            if (RectTransform* rect = root.Get())
                ForceRebuildLayoutImmediate(*rect);
        }
    }

    void Watch(Component& component, IRectChangeListener& listener) {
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

LayoutService* Service() {
    if (!Engine::HasCurrent())
        return nullptr;
    Engine& engine = Engine::Current();
    if (LayoutService* service = engine.GetService<LayoutService>())
        return service;
    return &engine.AddService<LayoutService>();
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, axis, [](const AxisSizes& sizes) { return sizes.min; });
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        LayoutProperty(rect, axis, [](const AxisSizes& sizes) { return sizes.preferred; });
    return std::max(GetMinSize(rect, axis), preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, axis, [](const AxisSizes& sizes) { return sizes.flexible; });
}

void SetSizeWithCurrentAnchors(RectTransform& rect, int axis, float size) {
    glm::vec2 full = rect.Size();
    full[axis] = size;
    rect.SetSize(full);
}

void MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    for (const Transform* parent = rect.GetTransform().Parent(); parent; parent = parent->Parent()) {
        RectTransform* parentRect = parent->Owner().GetComponent<RectTransform>();
        if (!parentRect || !HasLive<ILayoutGroup>(parent->Owner()))
            break;
        root = parentRect;
    }
    if (root == &rect && !HasLive<ILayoutController>(rect.GetSceneObject()))
        return;
    if (LayoutService* service = Service())
        service->Queue(*root);
}

void RebuildPending() {
    if (LayoutService* service = Service())
        service->Rebuild();
}

void ForceRebuildLayoutImmediate(RectTransform& root) {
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
    if (LayoutService* service = Service())
        service->Unwatch(component);
}

}  // namespace layout
}  // namespace platform
