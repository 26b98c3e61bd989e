#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/LiveComponents.h"
#include "platform/scene/Object.h"

namespace platform {

template <typename T>
class FieldList;
class Button;
class Graphic;
class Slider;

struct UiRaycastResult {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    int layer = 0;         // the layer of the object hit
    int sortingOrder = 0;  // of its canvas
    int depth = 0;         // draw order inside the canvas; later is on top
};

// Turns pointer state into UI hits and clicks. One per scene; the input layer feeds Process every frame.
class UiEventSystem : public Component, public Listed<UiEventSystem> {
public:
    static void Fields(FieldList<UiEventSystem>& f);

    // Raised after any interactable button of the scene clicks: one place for a scene to hang the tap sound.
    Event<> onButtonClick;

    // The enabled event system of the current engine's scene, or null.
    static UiEventSystem* Current();

    // Every raycast target under a screen point of the screen canvases, topmost first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<UiRaycastResult>& out) const;
    bool IsPointerOverUi(glm::vec2 screenPoint) const;
    // The index of the first of the points that is not over the interface, or nothing when all are;
    // one walk of the interface answers for all of them.
    std::optional<size_t> FirstPointOffUi(std::span<const glm::vec2> screenPoints) const;
    // The same, counting only hits on the given layers (a mask of 1 << layer bits): touches on the
    // interface are kept away from the world this way.
    bool IsPointerOverUi(glm::vec2 screenPoint, int layerMask) const;
    // Asked of the current event system; without one nothing is over the interface.
    static bool PointOverUi(glm::vec2 screenPoint, int layerMask);

    // Pointer position in screen pixels (origin bottom-left), whether it went down this frame and whether
    // it came up this frame. A button clicks when press and release land on it.
    void Process(glm::vec2 pointerPosition, bool pressedThisFrame, bool releasedThisFrame);

    // Feeds Process from the engine's input every frame, once the input has a source (a window, a
    // script); without one, callers drive Process themselves.
    void Update() override;

    bool PointerHeld() const { return held_; }
    // The object the pointer went down on (null when it is up or went down off the UI).
    SceneObject* PressedObject() const { return pressedObject_.Get(); }

private:
    Button* ButtonUnder(glm::vec2 screenPoint) const;
    // Calls the visitor with every enabled screen canvas whose groups let raycasts through.
    template <typename Visitor>
    void WalkScreenCanvases(Visitor&& visit) const;

    bool held_ = false;
    Ref<Button> pressedButton_;
    // Pressed while not interactable: told when the tap ends on it.
    Ref<Button> refusedButton_;
    Ref<Slider> draggedSlider_;
    Ref<SceneObject> pressedObject_;
    mutable std::vector<UiRaycastResult> scratch_;
};

}  // namespace platform
