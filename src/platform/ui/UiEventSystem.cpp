/*
 * Finds which UI elements lie under a screen point and turns pointer presses into button clicks
 * and slider drags. WalkScreenCanvases picks the canvases, TargetWalk goes through the objects of
 * one canvas, and Covers tests a point against a placement. RaycastAll collects and sorts the
 * hits, and the single-point queries and Process build on it. These share scratch_, which the next
 * raycast overwrites, so a result must be taken out of it first. Process carries the press from
 * one frame to the next in held_ and the pressed references.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/input/InputSystem.h"

#include <algorithm>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace platform {

namespace {

// One live, enabled group with blocksRaycasts off is enough. A disabled group, or one marked for
// destruction, has no say.
bool HidesRaycasts(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        const auto* group = ComponentCast<CanvasGroup>(component.get());
        if (group && !group->IsDestroyMarked() && group->Enabled() && !group->BlocksRaycasts())
            return true;
    }
    return false;
}

// The walk keeps each rectangle's placement for its children, so no rectangle is worked out up to the
// canvas more than once. It hands every enabled raycast target with a placement to the visitor, with the
// target's depth in drawing order.
template <typename Visitor>
struct TargetWalk {
    // A reference, so the visitor must outlive the walk; the callers keep theirs in a local
    // variable.
    Visitor& visit;
    // One counter for the whole walk, shared by the recursive calls. It is raised before use, so
    // the first graphic gets 1.
    int depth = 0;

    // Depth first in drawing order; a group that does not block raycasts hides its whole subtree. parent
    // is the placement of the parent's rectangle, null where there is none yet.
    void Visit(SceneObject& object, const RectTransform::Placement* parent) {
        // Returning here skips the children too, which is how an inactive object or a hiding group
        // removes its subtree.
        if (!object.ActiveInHierarchy() || HidesRaycasts(object))
            return;
        const RectTransform* rect = object.GetComponent<RectTransform>();
        std::optional<RectTransform::Placement> placement;
        // A known parent placement saves the climb to the canvas. Without one, at the top of the
        // walk or below an object that has no rectangle, GetPlacement works it out in full.
        if (rect)
            placement = parent ? rect->PlacementUnder(*parent) : rect->GetPlacement();
        for (const auto& component : object.Components()) {
            auto* graphic = ComponentCast<Graphic>(component.get());
            if (!graphic || graphic->IsDestroyMarked())
                continue;
            // Counted before the target test, so disabled graphics and those that are not raycast
            // targets use up a number too. With a disabled graphic between two targets, the
            // targets get depths 1 and 3.
            ++depth;
            if (graphic->Enabled() && graphic->RaycastTarget() && placement)
                visit(*graphic, object, *placement, depth);
        }
        for (Transform* child : object.GetTransform().Children()) {
            // A nested canvas is walked on its own with its own sorting order.
            if (child->Owner().GetComponent<Canvas>())
                continue;
            // The pointer refers to this call's local placement, which lives until the recursion
            // returns.
            Visit(child->Owner(), placement ? &*placement : nullptr);
        }
    }
};

// The order matters: local is read just after the conversion has succeeded. A placement that
// cannot convert the point counts as not covering it.
bool Covers(const RectTransform::Placement& placement, glm::vec2 canvasPoint) {
    glm::vec2 local;
    return placement.CanvasPointToLocal(canvasPoint, local) && placement.rect.Contains(local);
}

}  // namespace

void UiEventSystem::Update() {
    const InputSystem& input = InputSystem::Get();
    // Without a source, held_ and the pressed references stay untouched, so a caller that drives
    // Process itself is not disturbed.
    if (!input.Source())
        return;
    Process(input.MousePosition(), input.GetMouseButtonDown(0), input.GetMouseButtonUp(0));
}

UiEventSystem* UiEventSystem::Current() {
    if (!Engine::HasCurrent())
        return nullptr;
    // The first active system in the live list wins; inactive ones are passed over rather than
    // ending the search.
    for (UiEventSystem* system : Engine::Current().GetScene().Live().Of<UiEventSystem>()) {
        if (system->IsActiveAndEnabled())
            return system;
    }
    return nullptr;
}

template <typename Visitor>
void UiEventSystem::WalkScreenCanvases(Visitor&& visit) const {
    for (Canvas* canvas : GetScene().Live().Of<Canvas>()) {
        if (!canvas->IsActiveAndEnabled())
            continue;
        // A nested canvas follows the mode of its root, so its own setting is not consulted.
        if (canvas->RootCanvas().RenderMode() != CanvasRenderMode::ScreenSpaceOverlay)
            continue;
        // Groups above a nested canvas still count.
        if (!EffectiveGroupState(canvas->GetSceneObject()).blocksRaycasts)
            continue;
        visit(*canvas);
    }
}

void UiEventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<UiRaycastResult>& out) const {
    out.clear();
    WalkScreenCanvases([&](Canvas& canvas) {
        // Placements are in canvas units. At a scale factor of 2, the screen point (200, 100)
        // becomes (100, 50).
        const glm::vec2 canvasPoint = screenPoint / canvas.RootCanvas().ScaleFactor();
        const int sortingOrder = canvas.SortingOrder();
        auto hit = [&](Graphic& graphic, SceneObject& object, const RectTransform::Placement& placement,
                       int depth) {
            if (Covers(placement, canvasPoint))
                out.push_back({&graphic, &object, object.Layer(), sortingOrder, depth});
        };
        TargetWalk<decltype(hit)>{hit}.Visit(canvas.GetSceneObject(), nullptr);
    });
    // Sorts by canvas first and by depth second: hits with (order, depth) of (0, 9), (1, 2) and
    // (1, 5) come out as (1, 5), (1, 2), (0, 9). Callers rely on the front being the topmost hit.
    std::stable_sort(out.begin(), out.end(), [](const UiRaycastResult& a, const UiRaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

std::optional<size_t> UiEventSystem::FirstPointOffUi(std::span<const glm::vec2> screenPoints) const {
    struct Target {
        RectTransform::Placement placement;
        float scale;
    };
    // Placements are copied together with their canvas scale, as canvases may differ in it, and
    // the points are then tested without walking again. An empty interface gives index 0 for a
    // non-empty list; an empty list gives nothing.
    std::vector<Target> targets;
    WalkScreenCanvases([&](Canvas& canvas) {
        const float scale = canvas.RootCanvas().ScaleFactor();
        auto keep = [&](Graphic&, SceneObject&, const RectTransform::Placement& placement, int) {
            targets.push_back({placement, scale});
        };
        TargetWalk<decltype(keep)>{keep}.Visit(canvas.GetSceneObject(), nullptr);
    });
    for (size_t i = 0; i < screenPoints.size(); ++i) {
        const bool covered = std::any_of(targets.begin(), targets.end(), [&](const Target& target) {
            return Covers(target.placement, screenPoints[i] / target.scale);
        });
        if (!covered)
            return i;
    }
    return std::nullopt;
}

bool UiEventSystem::IsPointerOverUi(glm::vec2 screenPoint) const {
    RaycastAll(screenPoint, scratch_);
    return !scratch_.empty();
}

bool UiEventSystem::IsPointerOverUi(glm::vec2 screenPoint, int layerMask) const {
    RaycastAll(screenPoint, scratch_);
    return std::any_of(scratch_.begin(), scratch_.end(), [layerMask](const UiRaycastResult& hit) {
        // The range check comes before the shift, since shifting by a negative count or by 32 is
        // undefined for a 32-bit int. Layer 5 tests bit value 32.
        return hit.layer >= 0 && hit.layer < 32 && (layerMask & (1 << hit.layer)) != 0;
    });
}

bool UiEventSystem::PointOverUi(glm::vec2 screenPoint, int layerMask) {
    const UiEventSystem* current = Current();
    return current && current->IsPointerOverUi(screenPoint, layerMask);
}

Button* UiEventSystem::ButtonUnder(glm::vec2 screenPoint) const {
    RaycastAll(screenPoint, scratch_);
    if (scratch_.empty())
        return nullptr;
    // Only the topmost hit counts: a button under another element is covered.
    return scratch_.front().object->GetComponentInParent<Button>();
}

void UiEventSystem::Process(glm::vec2 pointerPosition, bool pressedThisFrame, bool releasedThisFrame) {
    // Press, drag and release are handled in this order, so a tap that goes down and up within one
    // frame still clicks, and a slider takes the pointer position on the press and release frames
    // as well.
    if (pressedThisFrame) {
        held_ = true;
        RaycastAll(pointerPosition, scratch_);
        SceneObject* top = scratch_.empty() ? nullptr : scratch_.front().object;
        // Set to null for a press off the UI, while held_ is still true.
        pressedObject_ = top;
        Button* button = top ? top->GetComponentInParent<Button>() : nullptr;
        // A button goes into one of the two references at most, depending on whether it was
        // interactable at the press; that decides between Click and Refuse on release.
        pressedButton_ = button && button->IsInteractable() ? button : nullptr;
        refusedButton_ = button && !button->IsInteractable() ? button : nullptr;
        if (Button* pressed = pressedButton_.Get())
            pressed->SetPressed(true);
        Slider* slider = top ? top->GetComponentInParent<Slider>() : nullptr;
        // The slider's own switch and the groups around it must both allow dragging. This is
        // settled at the press and not asked again during the drag.
        const bool canDrag =
            slider && slider->Interactable() && EffectiveGroupState(slider->GetSceneObject()).interactable;
        draggedSlider_ = canDrag ? slider : nullptr;
    }
    if (held_) {
        if (Slider* slider = draggedSlider_.Get())
            slider->SetValueFromScreenPoint(pointerPosition);
    }
    if (releasedThisFrame && held_) {
        held_ = false;
        // Get is asked again on release because frames may have passed since the press and the
        // button may be gone.
        Button* pressed = pressedButton_.Get();
        if (pressed) {
            pressed->SetPressed(false);
            // Interactability is checked again, as it may have changed while the button was held.
            // Releasing elsewhere just lifts the button.
            if (ButtonUnder(pointerPosition) == pressed && pressed->IsInteractable()) {
                pressed->Click();
                onButtonClick.Invoke();
            }
        }
        if (Button* refused = refusedButton_.Get(); refused && ButtonUnder(pointerPosition) == refused)
            refused->Refuse();
        // Cleared after the click, so listeners can still read PressedObject, although PointerHeld
        // already answers false.
        pressedButton_ = nullptr;
        refusedButton_ = nullptr;
        draggedSlider_ = nullptr;
        pressedObject_ = nullptr;
    }
}

}  // namespace platform
