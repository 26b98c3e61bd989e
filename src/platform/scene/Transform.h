#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

// Placement of a scene object and its place in the hierarchy. Axes: +X right, +Y up, +Z forward.
// The world matrix is cached and recomputed lazily after a change to this or any parent placement.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner_; }

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale);
    // Degrees, applied in the order Z, X, Y (roll, pitch, yaw).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
    void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(glm::vec3 localEulerDegrees);

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;

    Transform* Parent() const { return parent_; }
    // Keeps the world placement unless worldPositionStays is false, in which case the local one is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Moves every child to the top level, in order; as SetParent(nullptr) on each, in one pass over them.
    void DetachChildren(bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_[index]; }
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a slash-separated path of child names ("Body/Head"), or null.
    Transform* Find(std::string_view path) const;

    // Bumps on every change of this placement or a parent's; lets caches such as colliders notice moves.
    uint64_t Version() const;

private:
    friend class Scene;

    void MarkDirty();
    // Someone has read this placement or its version: the node and its parents stop being fresh.
    void Unfresh() const;
    std::vector<Transform*>& SiblingList() const;
    void LeaveSiblings();
    // Joins the parent's children (or the top level) last, off every sibling list.
    void Reattach(Transform* parent, bool worldPositionStays);

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    // Every node of the subtree is dirty and has bumped its version since anyone last read either, so
    // marking it again would tell no one anything new; creatures' models are marked several times a frame.
    mutable bool subtreeFresh_ = false;
    uint64_t version_ = 0;
};

glm::quat QuaternionFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuaternion(glm::quat rotation);
// Rotation that turns +Z towards forward with +Y as close to up as possible.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

}  // namespace platform
