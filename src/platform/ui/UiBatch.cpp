/*
 * Gathers what the UI draws: first the active canvases in sorting order, then the quads of one
 * canvas at a time. CollectObject walks a canvas's objects depth first, handing the accumulated
 * group opacity down and appending each graphic's quads to one shared list. Nested canvases are
 * skipped in that walk, since CollectCanvases lists them separately.
 */
#include "platform/ui/UiBatch.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

void CollectObject(const SceneObject& object, float parentAlpha, bool isCanvasRoot,
                   std::vector<UiQuad>& out) {
    if (!object.ActiveInHierarchy())
        return;
    // The canvas the walk starts from carries a Canvas too, so without the flag it would skip
    // itself and draw nothing.
    if (!isCanvasRoot && object.GetComponent<Canvas>())
        return;  // drawn as its own canvas
    float alpha = parentAlpha;
    std::vector<CanvasGroup*> groups;
    object.GetComponents(groups);
    for (const CanvasGroup* group : groups) {
        if (group->Enabled())
            alpha *= group->Alpha();
    }
    if (alpha > 0.0f) {
        const Button* button = object.GetComponent<Button>();
        std::vector<Graphic*> graphics;
        object.GetComponents(graphics);
        for (const Graphic* graphic : graphics) {
            if (!graphic->Enabled())
                continue;
            // BuildQuads appends, so the quads from this index on belong to this graphic. Only
            // they get the tint; graphics on the button's child objects keep their own colour.
            const size_t first = out.size();
            graphic->BuildQuads(out, alpha);
            if (!button)
                continue;
            const glm::vec4 tint = button->Tint();
            for (size_t i = first; i < out.size(); ++i)
                out[i].color *= tint;
        }
    }
    for (const Transform* child : object.GetTransform().Children())
        CollectObject(child->Owner(), alpha, false, out);
}

}  // namespace

void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : scene.Live().Of<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && !canvas->IsDestroyMarked()) {
            out.push_back(canvas);
        }
    }
    // A stable sort keeps canvases of equal order in the sequence they were listed in.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
}

void CollectCanvasQuads(const Canvas& canvas, std::vector<UiQuad>& out) {
    // Groups above a nested canvas fade it too.
    float alpha = 1.0f;
    if (const Transform* parent = canvas.GetTransform().Parent())
        alpha = EffectiveGroupState(parent->Owner()).alpha;
    CollectObject(canvas.GetSceneObject(), alpha, true, out);
}

}  // namespace platform
