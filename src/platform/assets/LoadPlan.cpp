/*
 * Looks nodes up by slash-separated name paths in a planned tree, and turns such a plan into live
 * objects in two passes. The first pass creates objects and components in node order; the second
 * runs the stored setters, which can then reach every object of the tree. Each pass keeps its own
 * position, so a caller can spread the work over several calls, or run it all at once as templates
 * do.
 */
#include "platform/assets/LoadPlan.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

int FindAmong(const TreePlan& tree, const std::vector<int>& candidates, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (int index : candidates) {
        if (tree.nodes[index].name != name)
            continue;
        if (slash == std::string_view::npos)
            return index;
        // A miss below one match moves on to the next sibling of the same name: with two roots
        // "a", only the second holding "b", "a/b" still finds that "b".
        const int found = FindAmong(tree, tree.nodes[index].children, path.substr(slash + 1));
        if (found >= 0)
            return found;
    }
    return -1;
}

}  // namespace

int TreePlan::Find(std::string_view path) const {
    return FindAmong(*this, roots, path);
}

int TreePlan::FindBelow(int node, std::string_view path) const {
    return path.empty() ? node : FindAmong(*this, nodes[node].children, path);
}

TreeBuild::TreeBuild(const TreePlan& plan) : plan_(plan) {
    objects_.reserve(plan.nodes.size());
    components_.reserve(plan.componentCount);
}

void TreeBuild::CreateObjects(Scene& scene, Transform* rootParent, SceneObject* givenRoot, size_t count) {
    for (; created_ < plan_.nodes.size() && count > 0; ++created_, --count) {
        const ObjectPlan& node = plan_.nodes[created_];
        SceneObject* object = nullptr;
        if (created_ == 0 && givenRoot) {
            object = givenRoot;
            object->SetName(node.name);
        } else {
            // Objects are stored by node index and parents precede their children, so the parent's
            // entry already exists here.
            Transform* parent = node.parent >= 0 ? &objects_[node.parent]->GetTransform() : rootParent;
            object = &scene.CreateObject(node.name, parent);
        }
        object->SetActive(node.active);
        object->SetLayer(node.layer);
        object->SetTag(node.tag);
        Transform& transform = object->GetTransform();
        transform.SetLocalPosition(node.position);
        transform.SetLocalRotation(node.rotation);
        transform.SetLocalScale(node.scale);
        for (const ComponentPlan& component : node.components) {
            Component& added = component.type->add(*object);
            if (!component.enabled)
                added.SetEnabled(false);
            components_.push_back(&added);
        }
        objects_.push_back(object);
    }
}

void TreeBuild::ApplySettings(BuildContext& context, size_t count) {
    context.own = objects_;
    // The count limits objects, not components: 450 created nodes with a count of 200 take three
    // calls, of 200, 200 and 50.
    for (; applied_ < created_ && count > 0; ++applied_, --count) {
        for (const ComponentPlan& component : plan_.nodes[applied_].components) {
            // The components were stored in this same nested order, so one running index pairs
            // each with its plan, even across calls.
            Component* target = components_[appliedComponents_++];
            void* owner = component.type->fieldOwner(*target);
            for (const Setter& setter : component.settings)
                setter(owner, context);
        }
    }
}

void BuildTemplate(const TemplatePlan& plan, SceneObject& root, LoadErrors* errors) {
    TreeBuild build(plan.tree);
    build.CreateObjects(root.GetScene(), nullptr, &root, plan.tree.nodes.size());
    BuildContext context{{}, plan.scene.get(), errors};
    build.ApplySettings(context, plan.tree.nodes.size());
}

}  // namespace platform
